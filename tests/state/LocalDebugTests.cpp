// The developer switches (developer builds): the portrait switch off before any load, set
// from a whole number and logged with the record, and left as it was by a text that is no
// whole number.

#include <gtest/gtest.h>

#ifdef GAME_DEVELOPER_BUILD

#include <string>
#include <vector>

#include "platform/Log.h"
#include "state/LocalDebug.h"

namespace {

class LocalDebugTest : public ::testing::Test {
 protected:
  LocalDebugTest() { LocalDebug::Reset(); }
  ~LocalDebugTest() override { LocalDebug::Reset(); }
};

TEST_F(LocalDebugTest, TheSwitchFollowsTheLoadedNumber) {
  EXPECT_FALSE(LocalDebug::ShowPortraitCloseup()) << "off before any load";
  struct Case {
    const char* text;
    bool on;
    const char* logged;  // the record's value in the log, or null for a warning
  };
  for (const Case& c : {Case{"1", true, "1"}, Case{"0", false, "0"}, Case{" 7 ", true, "7"}, Case{"-2", false, "-2"},
                        Case{"3", true, "3"}, Case{"yes", true, nullptr}, Case{"", true, nullptr},
                        Case{"1.5", true, nullptr}, Case{"99999999999", true, nullptr}}) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    LocalDebug::LoadSetting(c.text);
    EXPECT_EQ(LocalDebug::ShowPortraitCloseup(), c.on);
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    if (c.logged) {
      EXPECT_EQ(entries[0].level, LogLevel::Info);
      // The log writes a message's line breaks as "\n".
      EXPECT_EQ(entries[0].message, std::string("Debug Setting loaded:\\n ShowPortraitsCloseUp = ") + c.logged + "\\n");
    } else {
      EXPECT_EQ(entries[0].level, LogLevel::Warning);
      EXPECT_EQ(LocalDebug::setting().mShowPortraitsCloseUp, 3) << "a text that is no number changes nothing";
    }
  }
}

}  // namespace

#endif  // GAME_DEVELOPER_BUILD
