// The play-time rules of minors on the UTC+8 clock: the allowed hours, the daily and
// holiday allowances and the holiday calendar's text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "login/AntiAddictionHelper.h"
#include "login/BeijingTime.h"
#include "platform/DateTime.h"
#include "platform/Log.h"

namespace {

using Rules = AntiAddictionHelper;
using Error = AntiAddictionHelper::PlayTimeError;

// Checks the play-time verdict as a function of age, server time and seconds played, together with
// the holiday calendar that doubles the allowance. The calendar is static state shared by all
// tests, so the fixture resets it, loads a small text before each test and resets it again
// afterwards. Log output is captured as well, because a year without holidays is reported only
// there.
class PlayTimeRulesTest : public ::testing::Test {
 protected:
  PlayTimeRulesTest() {
    Rules::ResetHolidaysForTests();
    // Mixes good and damaged lines on purpose. A comment, a blank line, a CR, a repeated date, a
    // fourth field and a doubled dash must not hinder the dates around them, while "broken" and
    // "2026-x-4" list nothing.
    Rules::LoadOfficicalHolidays(
        "// national day week\n2026-10-1\n\n2026-10-02\r\n  // spring\n2026-2-17-extra\n2026-10-1\nbroken\n"
        "2026--10-3\n2026-x-4\n");
  }
  ~PlayTimeRulesTest() override { Rules::ResetHolidaysForTests(); }
  LogCapture log;
};

TEST_F(PlayTimeRulesTest, HoursComeBeforeTheAllowanceWhichAHolidayDoubles) {
  const struct {
    const char* what;
    int32_t age;
    int64_t now;
    int64_t played;
    Error expected;
  } cases[] = {
      {"21:59:59 with time left", 15, BeijingSeconds(2026, 10, 5, 21, 59, 59), 0, Error::OK},
      {"22:00:00", 15, BeijingSeconds(2026, 10, 5, 22, 0, 0), 0, Error::LimitedTime},
      {"07:59:59", 15, BeijingSeconds(2026, 10, 5, 7, 59, 59), 0, Error::LimitedTime},
      {"08:00:00", 15, BeijingSeconds(2026, 10, 5, 8, 0, 0), 0, Error::OK},
      {"23:00 with nothing played", 15, BeijingSeconds(2026, 10, 5, 23, 0, 0), 0, Error::LimitedTime},
      {"unknown age is a minor", -1, BeijingSeconds(2026, 10, 5, 23, 0, 0), 0, Error::LimitedTime},
      {"ordinary day 5399 s", 17, BeijingSeconds(2026, 10, 5, 12, 0, 0), 5399, Error::OK},
      {"ordinary day 5400 s", 17, BeijingSeconds(2026, 10, 5, 12, 0, 0), 5400, Error::PlayTooMuch},
      {"holiday 5400 s", 17, BeijingSeconds(2026, 10, 1, 12, 0, 0), 5400, Error::OK},
      {"holiday 10799 s", 17, BeijingSeconds(2026, 10, 2, 12, 0, 0), 10799, Error::OK},
      {"holiday 10800 s", 17, BeijingSeconds(2026, 10, 2, 12, 0, 0), 10800, Error::PlayTooMuch},
      {"a line with a fourth field still lists its date", 17, BeijingSeconds(2026, 2, 17, 12, 0, 0), 6000, Error::OK},
      {"empty fields are dropped", 17, BeijingSeconds(2026, 10, 3, 12, 0, 0), 6000, Error::OK},
      {"adult at night past any allowance", 18, BeijingSeconds(2026, 10, 5, 23, 0, 0), 100000, Error::OK},
  };
  // The hours are tested first, so 23:00 with nothing played gives LimitedTime. The allowance ends
  // on equality: 5399 passes and 5400 does not, or 10799 and 10800 on a holiday. The rows with
  // 6000 s lie between the two allowances, so OK proves that their date was listed.
  for (const auto& c : cases) EXPECT_EQ(Rules::IsTimeToPlay(c.age, c.now, c.played), c.expected) << c.what;
  EXPECT_FALSE(Rules::IsOfficialHoliday(BeijingSeconds(2026, 10, 4, 12, 0, 0)))
      << "a line that is not a date lists nothing";
}

TEST_F(PlayTimeRulesTest, TheUtcPlusEightDateDecidesTheHolidayAndUnlistedYearsWarn) {
  // 16:30 UTC on 30 September is 00:30 on 1 October in UTC+8.
  const int64_t lateUtc = BeijingSeconds(2026, 10, 1, 0, 30, 0);
  EXPECT_EQ(Rules::GetBeijingTime(lateUtc).Day(), 1);
  EXPECT_EQ(Rules::GetBeijingTime(lateUtc).Hour(), 0);
  // 990 minutes into the UTC day, which confirms that the value itself is UTC and only the
  // conversion adds the eight hours.
  EXPECT_EQ((lateUtc % 86400) / 60, 16 * 60 + 30);
  EXPECT_TRUE(Rules::IsOfficialHoliday(lateUtc));
  // Both instants fall on 30 September in UTC, so a lookup by UTC date could not tell them apart.
  EXPECT_FALSE(Rules::IsOfficialHoliday(lateUtc - 3600)) << "23:30 on 30 September in UTC+8";

  const size_t before = log.Entries().size();
  EXPECT_FALSE(Rules::IsOfficialHoliday(BeijingSeconds(2027, 10, 1, 12, 0, 0)));
  // A year without entries is treated as ordinary days, so 5400 s already exhausts the allowance.
  // This call looks the holiday up itself and so logs the second of the two warnings.
  EXPECT_EQ(Rules::IsTimeToPlay(10, BeijingSeconds(2027, 10, 1, 12, 0, 0), 5400), Error::PlayTooMuch);
  const std::vector<LogCapture::Entry> entries = log.Entries();
  int warnings = 0;
  for (size_t i = before; i < entries.size(); ++i)
    warnings += entries[i].message.find("no holiday infomation found for year 2027") != std::string::npos;
  EXPECT_EQ(warnings, 2) << "a warning at each check";
  // Server times far outside the calendar neither crash nor wrap.
  EXPECT_EQ(Rules::IsTimeToPlay(10, INT64_MAX, 0), Rules::IsTimeToPlay(10, INT64_MAX - 1, 0));
  (void)Rules::IsTimeToPlay(10, INT64_MIN, 0);
}

// A date is the same entry however its text writes it; the hash spells the date out.
TEST_F(PlayTimeRulesTest, HolidayEntriesAreTheirDate) {
  using Entry = Rules::HolidayEntry;
  EXPECT_EQ((Entry{2021, 10, 1}), (Entry{2021, 10, 1}));
  EXPECT_NE((Entry{2021, 10, 1}), (Entry{2021, 1, 10}));
  // 2021 * 10000 + 10 * 100 + 1; with month and day swapped it would be 20210110.
  EXPECT_EQ((Entry{2021, 10, 1}).Hash(), 20211001);
  EXPECT_NE((Entry{2021, 10, 1}).Hash(), (Entry{2021, 1, 10}).Hash());
  EXPECT_EQ((Entry{2147483647, 12, 31}).Hash(), int64_t{2147483647} * 10000 + 1231) << "a wild year does not wrap";
  Rules::ResetHolidaysForTests();
  Rules::LoadOfficicalHolidays("2021-10-01\n2021-10-1\n");
  EXPECT_TRUE(Rules::IsOfficialHoliday(BeijingSeconds(2021, 10, 1, 12, 0, 0)));
}

}  // namespace
