// The settings screen drawn by the client against the scripted server, reached as a
// player reaches it: the dashboard's account button opens the player profile, whose
// settings button opens the screen. The sample client is a company build, so the screen
// shows no e-mail row and offers traditional Chinese alone; its logout opens the
// publisher's account switcher without a question. A build for the other company
// (--company) offers every language and links an e-mail address.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace settings_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kSettingsTaps =
    "--tap 900:Canvas/Dashboard/Account --tap 1050:Canvas/Character/Window/ButtonSettings ";

ClientRun RunSettings(const std::string& options, const char* transcript = "login.txt",
                      SystemLanguage language = SystemLanguage::ChineseTraditional) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--dump-screens " +
                       kSettingsTaps + options,
                   ScriptedServerCommand(std::string(GAME_SOURCE_DIR "/data/transcripts/") + transcript), language);
}

TEST(SettingsScreenTest, TheProfilesSettingsButtonOpensTheScreenWhichMatchesItsGolden) {
  TempFolder folder("settings-picture");
  const std::string picture = folder / "settings.png";
  const ClientRun run =
      RunSettings("--frames 1300 --screenshot '" + picture + "' --when-settled Canvas/SystemSettings");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top SystemSettings (UISystemSettings)"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Language/Value \"繁體中文\""), std::string::npos) << last;
  EXPECT_NE(last.find("toggle Window/Graphics/Group/2 \"高\" on"), std::string::npos) << last;
  EXPECT_EQ(last.find("Window/Email"), std::string::npos) << "a company build links no e-mail: " << last;
  ExpectPictureMatchesGolden(picture, "settings");
}

// The language picker lists the one language this build offers; picking it, the current
// one, asks nothing.
TEST(SettingsScreenTest, TheLanguagePickerOffersTheBuildsLanguageAndPickingItAsksNothing) {
  const ClientRun run = RunSettings(
      "--frames 1500 --tap 1250:Canvas/SystemSettings/Window/Language/ButtonChange "
      "--tap '1400:Canvas/OptionPicker(Clone)/Window/Layout/Template(Clone)'");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const auto dumps = Dumps(run.out);
  bool picker = false;
  for (const auto& [frame, dump] : dumps)
    if (frame >= 1250 && frame < 1400 &&
        dump.find("top OptionPicker(Clone) (UISystemOptionPicker)") != std::string::npos)
      picker = true;
  EXPECT_TRUE(picker) << run.out;
  const std::string last = dumps.rbegin()->second;
  EXPECT_NE(last.find("top SystemSettings (UISystemSettings)"), std::string::npos) << last;
  EXPECT_EQ(last.find("PopupBox"), std::string::npos) << last;
}

// A build for the other company in the language picked: English and simplified Chinese
// (whose login asks for the account's real-name record), each with the account's linked
// address masked.
TEST(SettingsScreenTest, AnotherCompanysBuildShowsTheLinkedAddressInEachLanguageMatchingItsGoldens) {
  struct Case {
    SystemLanguage language;
    const char* transcript;
    const char* golden;
    const char* languageName;
  };
  for (const Case& c :
       {Case{SystemLanguage::English, "login.txt", "settings_english", "English"},
        Case{SystemLanguage::ChineseSimplified, "login-real-name.txt", "settings_chinese_simplified", "简体中文"}}) {
    SCOPED_TRACE(c.golden);
    TempFolder folder(c.golden);
    const std::string picture = folder / "settings.png";
    const ClientRun run = RunSettings(
        "--company tarnvel --frames 1300 --screenshot '" + picture + "' --when-settled Canvas/SystemSettings",
        c.transcript, c.language);
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    const std::string last = Dumps(run.out).rbegin()->second;
    EXPECT_NE(last.find(std::string("text Window/Language/Value \"") + c.languageName + "\""), std::string::npos)
        << last;
    EXPECT_NE(last.find("an***@example.com"), std::string::npos) << "the linked address, masked: " << last;
    EXPECT_EQ(last.find("ann@example.com"), std::string::npos) << last;
    ExpectPictureMatchesGolden(picture, c.golden);
  }
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace settings_screen_tests
