#pragma once
// StringHelper: the text helpers the whole client shares.
//
// Wire strings: the readers of utf16, ascii and utf16[N] fields, and the conversions
// between the client's UTF-8 text and the wire's UTF-16LE and ASCII bytes. Bad input is
// replaced, never thrown: invalid UTF-8, lone surrogates and an odd trailing byte become
// U+FFFD in UTF-16 text, and every character or byte outside ASCII becomes "?" in ASCII
// text. The only failure is a field that runs past the end of its frame, which throws
// NetReadPastEnd from the reader.
//
// Display texts: percentages, colours and shortened numbers as rich text, time spans,
// dates on the device's clock, online status and elapsed time, discounts, and the
// server-time tokens "[time=H:M]" and "[time=timestamp]" that every localised text may
// hold (Localization applies ReplaceServerTimeString to each text it returns). Time
// stamps are seconds since 1970-01-01 00:00 UTC; spans are seconds, and a negative span
// is written "-". Numbers go through TextFormat. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

class NetReader;

// How a counted string field is encoded.
enum class WireEncoding : uint8_t {
  Utf16,  // utf16: UTF-16LE, no terminator, no byte-order mark
  Ascii,  // ascii
};

class StringHelper {
 public:
  // utf16: a u16 byte count n, then n bytes of UTF-16LE.
  static std::string ReadStringFromBinary(NetReader& reader);
  // A u16 byte count n, then n bytes in the given encoding (Ascii for ascii fields).
  static std::string ReadStringFromBinary(NetReader& reader, WireEncoding encoding);
  // utf16[N] with N = length when unicode is true (2N bytes), otherwise N bytes of
  // ASCII; the text before the first NUL, all N characters when there is none. A length
  // of 0 or less reads nothing.
  static std::string ReadFixedLengthString(NetReader& reader, int32_t length, bool unicode);
  // The text before its first NUL character; the whole text when it holds none.
  static std::string TrimString(std::string_view text);

  // Conversions at the wire boundary.
  static std::string DecodeUtf16Le(std::span<const uint8_t> bytes);
  static std::string DecodeAscii(std::span<const uint8_t> bytes);
  // Append the encoded text to out: UTF-16LE code units (surrogate pairs above U+FFFF),
  // or one ASCII byte per character.
  static void AppendUtf16Le(std::string_view text, std::vector<uint8_t>& out);
  static void AppendAscii(std::string_view text, std::vector<uint8_t>& out);

  // The localisation key format of a campaign catalogue's name.
  static constexpr std::string_view campaignCatalogKey = "campaign_catalog_{0}";

  // A fraction (0.25 for a quarter) as a whole percentage, halves to even, then the
  // small percent sign; or written with a number format ("0.##").
  static std::string PercentageString(float percentage);
  static std::string PercentageString(float percentage, std::string_view format);
  static std::string ColorString(std::string_view s, std::string_view colorHashcode);
  // Below 100,000 the number in the format; below 10,000,000 thousands (truncated) in
  // the format and a small K; above, whole millions and a small M; "-" when negative.
  static std::string ShortHandDigit(int64_t number, std::string_view format);
  static std::string ShortHandDigit(float number, std::string_view format);
  // Display width: 1 for each space, ASCII digit and ASCII letter, 2 for every other
  // UTF-16 code unit.
  static int32_t GetMixedStringLength(std::string_view content);

  // The span in localised units: the two largest of days, hours, minutes, seconds
  // that matter ("1d1h", "5m07s", "0s").
  static std::string TimeSpanString(int64_t spanInSeconds);
  // 1 below one second, else whole days + 1 (the day in progress counts).
  static int32_t GetTimeDays(int64_t timeSeconds);
  static std::string TimeSpanStringColon(int64_t spanInSeconds);               // HH:mm:ss within the day
  static std::string TimeSpanStringColonHourAndMinute(int64_t spanInSeconds);  // HH:mm within the day
  static std::string TimeSpanStringColonMinAndSec(int64_t spanInSeconds);      // mm:ss within the hour
  static std::string TimeSpanStringColonLeadingByHour(int64_t spanInSeconds);  // total hours:mm:ss

  // The server's current time as a device-local date-time.
  static DateTime LocalDateTime();
  // A time stamp as device-local time, in the language's date format or the given one,
  // with the month and day names and the AM/PM designator of the client's language.
  static std::string DateString(int64_t timestamp);
  static std::string DateString(int64_t timestamp, std::string_view format);
  // A chat message's time label: the time alone today, a recent-day label for the two
  // days before, the chat date format beyond.
  static std::string ChatDataString(int64_t timestamp);
  // Each "[time=H:M]" becomes that time of the server's zone today in device time
  // (TextFormat::ClockTimePattern of the client's language: "h:mmtt" in English, the
  // designator first in Chinese, see TextFormat::ShownCulture), each "[time=stamp]" the stamp's DateString; a token of
  // any other shape, or whose parts are not whole numbers in range, is removed. A "[time=" without its
  // "]" ends the replacement, the rest kept as it stands.
  static std::string ReplaceServerTimeString(std::string_view text);

  // A player's online status; simpleStatus shows only online or offline.
  static std::string StatusString(int64_t loginTime, int64_t logoutTime, bool simpleStatus);
  // How long ago, coarsely.
  static std::string ElapsedTimeString(int64_t elapsed);
  // The label of a price that is discount percent of the full one; empty outside 10..99.
  static std::string GetDiscountString(int32_t discount);
  static std::string CampaignCatalogString(int32_t catalog);

  // These two read the static data, so they are defined with the tables (the tables
  // library), which sits above this one; only code that links the tables calls them.
  // A campaign chapter as the player reads it, "catalogue-index" ("2-5").
  static std::string CampaignChapterString(int32_t chapter);
};
