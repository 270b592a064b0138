// StringHelper's display texts: spans, numbers as rich text, server-time tokens,
// dates and chat labels, status and elapsed texts, discounts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

// One key=value per line. The quotes around Yesterday mark literal text in a date pattern and do
// not show in the label. Only catalog 3 has a name, which leaves 4 as the missing key.
constexpr const char* kTexts =
    "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n"
    "guild_status_0=Online\nguild_status_1={0}s ago\nguild_status_2={0}min ago\nguild_status_3={0}h ago\n"
    "guild_status_4={0}d ago\nguild_status_5=Just now\nguild_status_6=Offline\n"
    "price_discount={0}% off\nchat_time_format='Yesterday' {0}\ncampaign_catalog_3=The Marsh\n"
    "event_opens=Opens at [time=20:30] daily\n";

// These are std::string so that a literal such as "12" can be joined to them with +.
const std::string kPercent = "<size=85%>%</size>";
const std::string kK = "<size=75%>K</size>";
const std::string kM = "<size=75%>M</size>";

// Clock, switches, preferences, texts and server time are all process-wide, so the fixture sets
// them up before each test and puts back what later tests could trip over.
class StringHelperTextTest : public ::testing::Test {
 protected:
  StringHelperTextTest() {
    // The fake clock goes in before ServerReplication::Reset, since the server's clock counts from
    // that reset and would otherwise start from the system clock.
    Clock::Install(clock);
    Defines::ResetSwitches();
    // Has to follow ResetSwitches, which would undo it.
    Defines::BuildForCompany = Company::Tarnvel;  // a build that offers every language
    Preferences::OpenInMemory();
    Localization::Reset();
    ServerReplication::Reset();
  }
  ~StringHelperTextTest() override {
    // The filter is a static hook; left installed, it would rewrite tokens in the texts of later
    // tests.
    Localization::SetServerTimeTagFilter(nullptr);
    Localization::Reset();
    Defines::ResetSwitches();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  // Left to each test: NumbersAsRichText needs no texts, ServerTimeTokens checks its tokens before
  // loading any, and DiscountLabelsByLanguage loads them twice.
  void Texts() { Localization::Load(kTexts); }
  // The device clock at a UTC moment, in a zone `offset` minutes east.
  void Now(int year, int month, int day, int hour, int minute, int offset) {
    // The arguments are the local reading, and the offset is subtracted to get UTC: 10:00 with
    // offset 480 sets the clock to 02:00 UTC.
    clock->SetFixedOffset(offset);
    clock->SetUtcTicks(DateTime::FromDate(year, month, day, hour, minute).AddMinutes(-offset).Ticks());
  }
  // Unix seconds of a local reading: 9:15 with offset 480 is the stamp of 01:15 UTC. With the
  // default offset the reading is taken as UTC.
  static int64_t Stamp(int year, int month, int day, int hour, int minute, int offset = 0) {
    return (DateTime::FromDate(year, month, day, hour, minute).AddMinutes(-offset).Ticks() -
            DateTime::kUnixEpochTicks) /
           DateTime::kTicksPerSecond;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(StringHelperTextTest, TimeSpans) {
  Texts();
  struct Case {
    int64_t span;
    const char* text;
    const char* colon;
    const char* leadingByHour;
    const char* minAndSec;
    const char* hourAndMinute;
  };
  // The first text shows at most the two largest units and drops a zero second one: 3725 is 1h02m
  // without its 5 seconds, 3600 just 1h. The colon forms cut rather than carry, so 90061 (a day,
  // an hour, a minute and a second) reads 01:01:01, and only the form leading by hour keeps the
  // day, as 25. Minutes and seconds alone lose the hour too, which makes 3600 read 00:00. A
  // negative span is a dash in every form.
  for (const Case& c : {
           Case{0, "0s", "00:00:00", "00:00:00", "00:00", "00:00"},
           Case{59, "59s", "00:00:59", "00:00:59", "00:59", "00:00"},
           Case{125, "2m05s", "00:02:05", "00:02:05", "02:05", "00:02"},
           Case{3600, "1h", "01:00:00", "01:00:00", "00:00", "01:00"},
           Case{3725, "1h02m", "01:02:05", "01:02:05", "02:05", "01:02"},
           Case{86400, "1d", "00:00:00", "24:00:00", "00:00", "00:00"},
           Case{90061, "1d1h", "01:01:01", "25:01:01", "01:01", "01:01"},
           Case{360000 * 3 + 1, "12d12h", "12:00:01", "300:00:01", "00:01", "12:00"},
           Case{-1, "-", "-", "-", "-", "-"},
       }) {
    EXPECT_EQ(StringHelper::TimeSpanString(c.span), c.text) << c.span;
    EXPECT_EQ(StringHelper::TimeSpanStringColon(c.span), c.colon) << c.span;
    EXPECT_EQ(StringHelper::TimeSpanStringColonLeadingByHour(c.span), c.leadingByHour) << c.span;
    EXPECT_EQ(StringHelper::TimeSpanStringColonMinAndSec(c.span), c.minAndSec) << c.span;
    EXPECT_EQ(StringHelper::TimeSpanStringColonHourAndMinute(c.span), c.hourAndMinute) << c.span;
  }
  // Counts the day a span has reached, starting at 1: 86399 is still day 1, 86400 opens day 2, and
  // 200000 holds two whole days and so is in day 3. Negative spans stay at 1.
  for (const auto& [seconds, days] : {std::pair{-5, 1}, {0, 1}, {86399, 1}, {86400, 2}, {200000, 3}}) {
    EXPECT_EQ(StringHelper::GetTimeDays(seconds), days) << seconds;
  }
}

TEST_F(StringHelperTextTest, NumbersAsRichText) {
  // 12.5 and 37.5 are exact in binary, so these are true ties and both go to the even neighbour,
  // 12 and 38.
  EXPECT_EQ(StringHelper::PercentageString(0.125f), "12" + kPercent);  // halves to even
  EXPECT_EQ(StringHelper::PercentageString(0.375f), "38" + kPercent);
  // A # digit appears only when needed, while a 0 digit is always written, hence 50.0 below.
  EXPECT_EQ(StringHelper::PercentageString(1.0f / 3.0f, "0.##"), "33.33" + kPercent);
  EXPECT_EQ(StringHelper::PercentageString(0.5f, "0.0"), "50.0" + kPercent);
  EXPECT_EQ(StringHelper::ColorString("up", "AFEB9E"), "<color=#AFEB9E>up</color>");
  struct Case {
    int64_t number;
    const char* format;
    std::string text;
  };
  // Thousands start at 100,000 and millions at 10,000,000, and the rest is cut, not rounded:
  // 9,999,999 gives 9999K. The 2345M row has no comma although N0 was passed, while 99,999 below
  // the first limit has one.
  for (const Case& c : {
           Case{99'999, "N0", "99,999"},
           Case{100'000, "N0", "100" + kK},
           Case{9'999'999, "0", "9999" + kK},
           Case{10'000'000, "N0", "10" + kM},
           Case{2'345'678'901, "N0", "2345" + kM},
           Case{-1, "N0", "-"},
       }) {
    EXPECT_EQ(StringHelper::ShortHandDigit(c.number, c.format), c.text) << c.number;
  }
  // The fraction goes before the division: 123456.9 becomes 123456, then 123K.
  EXPECT_EQ(StringHelper::ShortHandDigit(123456.9f, "0"), "123" + kK);
  EXPECT_EQ(StringHelper::ShortHandDigit(-0.5f, "0"), "0");  // truncated toward zero first
  // A value beyond int64 is held at its maximum, 9223372036854775807, which is then cut to
  // millions.
  EXPECT_EQ(StringHelper::ShortHandDigit(1e30f, "0"), "9223372036854" + kM);
  // Letters, digits and spaces count 1, a Chinese character 2, so a中b is 4. The underscore counts
  // 2 although it is ASCII, and the last character, outside the basic plane, counts 4. Widths
  // follow characters, not UTF-8 bytes: 中 takes three.
  for (const auto& [text, width] :
       {std::pair<const char*, int>{"Ab 1", 4}, {"中", 2}, {"_", 2}, {"a中b", 4}, {"\xF0\x9F\x98\x80", 4}, {"", 0}}) {
    EXPECT_EQ(StringHelper::GetMixedStringLength(text), width) << text;
  }
}

// Tokens: "H:M" of the server's zone in device time; a stamp as a date; anything else
// removed; an unclosed token ends the replacement.
TEST_F(StringHelperTextTest, ServerTimeTokens) {
  Now(2026, 3, 5, 10, 0, 480);  // a device in the server's zone
  struct Case {
    const char* text;
    const char* replaced;
  };
  // Hours wrap but minutes do not, so 25:15 is shown as 1:15AM while 20:60 is removed. A token
  // without a colon is read as a stamp: 0 is the Unix epoch, 8:00 AM in a zone 480 minutes east.
  // Text before an unclosed token is still replaced.
  for (const Case& c : {
           Case{"at [time=20:30]!", "at 8:30PM!"},
           Case{"[time=9:05]-[time=0:00]", "9:05AM-12:00AM"},
           Case{"[time=25:15]", "1:15AM"},  // hours wrap at 24
           Case{"a[time=1:2:3]b", "ab"},
           Case{"a[time=20:60]b", "ab"},
           Case{"a[time=-1:30]b", "ab"},
           Case{"a[time=x:30]b", "ab"},
           Case{"a[time=]b", "ab"},
           Case{"a[time=20:30", "a[time=20:30"},
           Case{"[time=1:00] and [time=2:00", "1:00AM and [time=2:00"},
           Case{"[time=0]", "Jan 1 1970 8:00 AM"},  // a stamp, in the language's date format
           Case{"no tokens", "no tokens"},
       }) {
    EXPECT_EQ(StringHelper::ReplaceServerTimeString(c.text), c.replaced) << c.text;
  }
  // Names and designators are those of the client's language, whatever the device's
  // (an English device plays in Chinese, a Chinese one in English).
  struct Shown {
    SystemLanguage client;
    SystemLanguage device;
    const char* times;
    const char* date;
  };
  // The device is still 480 minutes east here, so the times keep their hours and only the language
  // changes between rows.
  for (const Shown& c : {
           // The Chinese cultures write the designator before the time.
           Shown{SystemLanguage::ChineseTraditional, SystemLanguage::English, "下午8:30|上午9:05",
                 "2026/3/5 上午 9:15"},
           Shown{SystemLanguage::ChineseSimplified, SystemLanguage::Unknown, "下午8:30|上午9:05", "2026/3/5 上午 9:15"},
           Shown{SystemLanguage::English, SystemLanguage::ChineseTraditional, "8:30PM|9:05AM", "Mar 5 2026 9:15 AM"},
       }) {
    SCOPED_TRACE(SystemLanguageName(c.client));
    Localization::SetSystemLanguage(c.device);
    Localization::SetLanguage(c.client);
    EXPECT_EQ(StringHelper::ReplaceServerTimeString("[time=20:30]|[time=9:05]"), c.times);
    EXPECT_EQ(StringHelper::DateString(Stamp(2026, 3, 5, 9, 15, 480)), c.date);
    // A pattern without names stays as it is in every language.
    EXPECT_EQ(StringHelper::DateString(Stamp(2026, 3, 5, 9, 15, 480), "yyy-MM-dd HH:mm"), "2026-03-05 09:15");
  }
  // The loop leaves a Chinese device language behind; the checks below start again from an unknown
  // device and an English client.
  Localization::SetSystemLanguage(SystemLanguage::Unknown);
  Localization::SetLanguage(SystemLanguage::English);
  // The server's zone is eight hours ahead of UTC, so its 20:30 is 12:30 on a UTC device, and
  // 14:30 on one two hours east.
  Now(2026, 3, 5, 10, 0, 0);
  EXPECT_EQ(StringHelper::ReplaceServerTimeString("[time=20:30]"), "12:30PM");
  Now(2026, 3, 5, 10, 0, 120);
  EXPECT_EQ(StringHelper::ReplaceServerTimeString("[time=20:30]"), "2:30PM");

  // Localised texts pass through the replacement once the filter is installed.
  Texts();
  // Without a filter the token comes back untouched, which shows that the change below is the
  // filter's work and not that of loading.
  EXPECT_EQ(Localization::Get("event_opens"), "Opens at [time=20:30] daily");
  Localization::SetServerTimeTagFilter(&StringHelper::ReplaceServerTimeString);
  EXPECT_EQ(Localization::Get("event_opens"), "Opens at 2:30PM daily");
}

TEST_F(StringHelperTextTest, DatesAndChatLabels) {
  Texts();
  Now(2026, 3, 5, 10, 0, 60);
  EXPECT_EQ(StringHelper::DateString(Stamp(2026, 3, 5, 9, 15, 60)), "Mar 5 2026 9:15 AM");
  EXPECT_EQ(StringHelper::DateString(Stamp(2026, 3, 5, 9, 15, 60), "HH:mm"), "09:15");
  struct Case {
    int64_t stamp;
    const char* label;
  };
  // Days are counted back from 00:00:01 today, and the + 1 and + 2 are seconds. Mar 3 00:00:02
  // lies 47:59:59 before that point, which is one whole day and still Yesterday; one second
  // earlier makes it 48 hours and the label turns to a date.
  for (const Case& c : {
           Case{Stamp(2026, 3, 5, 0, 0, 60) + 1, "00:00"},        // today from 00:00:01
           Case{Stamp(2026, 3, 5, 0, 0, 60), "Yesterday 00:00"},  // midnight itself is before it
           Case{Stamp(2026, 3, 4, 23, 0, 60), "Yesterday 23:00"},
           Case{Stamp(2026, 3, 3, 0, 0, 60) + 2, "Yesterday 00:00"},  // under two days before
           Case{Stamp(2026, 3, 3, 0, 0, 60) + 1, "Mar 3 00:00"},      // two whole days
           Case{Stamp(2026, 1, 20, 18, 45, 60), "Jan 20 18:45"},
       }) {
    // No server time has been recorded yet, so today here comes from the device clock set by Now.
    EXPECT_EQ(StringHelper::ChatDataString(c.stamp), c.label) << c.stamp;
  }
  clock->SetMonotonicSeconds(0.0);
  // Recorded after the monotonic clock is set, because server time is this value plus the seconds
  // elapsed since. The stamp is 9:00 UTC, which the device's zone, 60 minutes east, shows as
  // 10:00.
  ServerReplication::RecordServerTime(Stamp(2026, 3, 5, 9, 0));
  EXPECT_EQ(StringHelper::LocalDateTime(), DateTime::FromDate(2026, 3, 5, 10, 0));
}

TEST_F(StringHelperTextTest, StatusAndElapsedTexts) {
  Texts();
  ServerReplication::RecordServerTime(10'000'000);
  const int64_t now = 10'000'000;
  // The second argument is the logout. A first stamp equal to it or later means online; otherwise
  // the flag decides between plain Offline and the time since the logout.
  EXPECT_EQ(StringHelper::StatusString(500, 500, false), "Online");
  EXPECT_EQ(StringHelper::StatusString(500, 400, false), "Online");
  EXPECT_EQ(StringHelper::StatusString(400, 500, true), "Offline");
  struct Case {
    int64_t seconds;
    const char* status;
    const char* elapsed;
  };
  // The two texts differ at their limits. The status counts seconds up to 59 and turns to hours
  // only past 3600, so 3600 itself is 60min; the elapsed text says Just now below 10 seconds, then
  // goes straight to minutes, even 0, and reaches 1h at 3600. Both stop at 30 days, as the 40-day
  // row shows.
  for (const Case& c : {
           Case{0, "0s ago", "Just now"},
           Case{9, "9s ago", "Just now"},
           Case{10, "10s ago", "0min ago"},
           Case{59, "59s ago", "0min ago"},
           Case{60, "1min ago", "1min ago"},
           Case{3599, "59min ago", "59min ago"},
           Case{3600, "60min ago", "1h ago"},
           Case{3601, "1h ago", "1h ago"},
           Case{86399, "23h ago", "23h ago"},
           Case{86400, "1d ago", "1d ago"},
           Case{2'678'399, "30d ago", "30d ago"},
           Case{40 * 86400, "30d ago", "30d ago"},
       }) {
    // The first stamp is 0 to stay before each logout; now is large enough that even 40 days back,
    // 3,456,000 seconds, leaves a positive stamp.
    EXPECT_EQ(StringHelper::StatusString(0, now - c.seconds, false), c.status) << c.seconds;
    EXPECT_EQ(StringHelper::ElapsedTimeString(c.seconds), c.elapsed) << c.seconds;
  }
  EXPECT_EQ(StringHelper::StatusString(0, now + 500, false), "0s ago");  // a logout ahead of the clock
  EXPECT_EQ(StringHelper::CampaignCatalogString(3), "The Marsh");
  // A catalog without a text gives an empty string, not its key.
  EXPECT_EQ(StringHelper::CampaignCatalogString(4), "");
}

TEST_F(StringHelperTextTest, DiscountLabelsByLanguage) {
  Texts();
  struct Case {
    int32_t discount;
    const char* english;
    const char* chinese;
  };
  // The discount is the percentage of the price still paid. English shows what is taken off, 100 -
  // 80 = 20; Chinese shows what is left, shortened to tenths when it divides evenly, so 80 becomes
  // 8 but 85 stays 85. The rows at 9 and 100 give no label, while 10 and 99 still do.
  const Case cases[] = {{80, "20% off", "8% off"},
                        {85, "15% off", "85% off"},
                        {10, "90% off", "1% off"},
                        {99, "1% off", "99% off"},
                        {100, "", ""},
                        {9, "", ""}};
  for (const Case& c : cases) EXPECT_EQ(StringHelper::GetDiscountString(c.discount), c.english) << c.discount;
  // Reset drops the loaded texts, so they are loaded again once the device language is set.
  // SetLanguage is not called: the client's language follows the device's. The template is the
  // same English one, so just the number changes.
  Localization::Reset();
  Localization::SetSystemLanguage(SystemLanguage::ChineseSimplified);
  Texts();
  for (const Case& c : cases) EXPECT_EQ(StringHelper::GetDiscountString(c.discount), c.chinese) << c.discount;
}

// The sample texts hold the keys these helpers and the server-tuned messages use, in
// every language with texts, and their placeholders take the numbers.
TEST_F(StringHelperTextTest, SampleTextsHoldTheKeysInEveryLanguage) {
  // Reads the text files of the source tree, not kTexts, so editing those files can fail this
  // test.
  const std::string folder = std::string(GAME_SOURCE_DIR) + "/data/Bundles/localization";
  const char* plain[] = {"span_day",
                         "span_hour",
                         "span_min",
                         "span_sec",
                         "guild_status_0",
                         "guild_status_5",
                         "guild_status_6",
                         "chapter_start_not_enough_stamina",
                         "guild_war_stamina_reach_limit"};
  // Each of these must write its first number as plain digits. A translation that loses {0}, or
  // groups the digits as 4,321, fails the search for 4321.
  const char* withNumber[] = {"guild_status_1",
                              "guild_status_2",
                              "guild_status_3",
                              "guild_status_4",
                              "price_discount",
                              "switch_server_limitmsg",
                              "guild_leave_too_short",
                              "guild_application_too_mush",
                              "guild_war_min_guild_level_required",
                              "guild_war_participant_approves_full",
                              "guild_war_register_min_approves",
                              "guild_war_hidden_team_bonus",
                              "faction_challenge_tower_unlock_tips",
                              "challenge_tower_open_weekdays",
                              "pawn_attribute_desc_0",
                              "pawn_attribute_desc_1",
                              "pawn_attribute_desc_2",
                              "pawn_attribute_desc_3"};
  for (SystemLanguage language :
       {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
    SCOPED_TRACE(SystemLanguageName(language));
    // Created before the load and anew for each language, so that the level check at the end
    // covers the loading as well as the lookups, and its entries belong to one language.
    LogCapture log;
    Localization::LoadFromExternalPath(folder, language);
    for (const char* key : plain) EXPECT_NE(Localization::Get(key), "") << key;
    for (const char* key : withNumber) {
      const std::string text = Localization::Get(key);
      EXPECT_NE(TextFormat::Format(text, 4321, 8765), text) << key;
      EXPECT_NE(TextFormat::Format(text, 4321, 8765).find("4321"), std::string::npos) << key;
    }
    // 90061 seconds is one day and one hour, so the text begins with 1 whatever the language calls
    // a day.
    EXPECT_EQ(StringHelper::TimeSpanString(90061).substr(0, 1), "1");
    // A warning or error logged for this language fails the test, even when the texts themselves
    // passed.
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;
  }
}

}  // namespace
