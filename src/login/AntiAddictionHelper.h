#pragma once
// AntiAddictionHelper: whether a minor may play now. Every judgement is made in China
// Standard Time (UTC+8) from the server's clock, never the device's: play is allowed
// from 08:00:00 to 21:59:59, for 5400 s a day, 10800 s on an official holiday. Adults
// (18 and over) may always play. The holiday calendar is loaded once from the text
// "Holiday" of the bundle "tables" (one date a line, "2021-10-1"; blank lines and lines
// starting with "//" skipped) and never cleared. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>

class DateTime;

class AntiAddictionHelper {
 public:
  static constexpr int BEIJING_TIME_OFFSET_HOUR = 8;
  static constexpr char HOLIDAY_SEPARATOR = '-';
  static constexpr int64_t kDailyAllowance = 5400;
  static constexpr int64_t kHolidayAllowance = 10800;

  // Its value is the {0} of the localisation key "anti_addiction_check_error_{0}".
  enum class PlayTimeError : int32_t { OK = 0, LimitedTime = 1, PlayTooMuch = 2 };

  // One listed date of the calendar. Equal when year, month and day are; the hash is
  // year * 10000 + month * 100 + day, so two different valid dates never collide.
  class HolidayEntry {
   public:
    int32_t mYear = 0;
    int32_t mMonth = 0;
    int32_t mDay = 0;

    bool operator==(const HolidayEntry&) const = default;
    // Wide, so that a wild year from the text cannot overflow.
    int64_t Hash() const { return int64_t{mYear} * 10000 + int64_t{mMonth} * 100 + mDay; }
    struct Hasher {
      size_t operator()(const HolidayEntry& entry) const { return static_cast<size_t>(entry.Hash()); }
    };
  };

  // The date and time that many seconds after 1970-01-01 00:00 UTC, plus 8 hours.
  static DateTime GetBeijingTime(int64_t unixSeconds);
  // Whether the UTC+8 date of the server time is listed; a year without any listed
  // date has none, and a warning is logged.
  static bool IsOfficialHoliday(int64_t serverTime);
  // The hours first, then the day's allowance; an unknown age (-1) counts as a minor.
  static PlayTimeError IsTimeToPlay(int32_t age, int64_t serverTime, int64_t playedToday);
  // Adds every date of the text; a date listed twice is stored once.
  static void LoadOfficicalHolidays(std::string_view text);
  // Forgets every date; for tests.
  static void ResetHolidaysForTests();
};
