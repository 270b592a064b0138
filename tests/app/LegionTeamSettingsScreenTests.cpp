// The Legion team settings drawn by the client against the scripted server's Legion
// season (data/transcripts/legion.txt), reached as a player reaches them: the adventure
// tab's mode selection, the Legion entrance, its battle button to the season's map, the
// map's team button to the barracks and the barracks' settings button. The first state matches its golden; a preset
// switch alone sends every active hero's strategy in slot order (data/transcripts/legion-settings.txt awaits them), and
// closing unchanged sends nothing; an ultra given in the skill picker shows on the card and in the ultra policy once
// the picker closes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace legion_team_settings_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
const std::string kLegion = GAME_SOURCE_DIR "/data/transcripts/legion.txt";
const std::string kSettings = GAME_SOURCE_DIR "/data/transcripts/legion-settings.txt";
const std::string kToTheSettings =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button "
    "--tap 1100:Canvas/LegionEntrance/BattleButton --tap 1200:Canvas/LegionMain/BottomPanel/TeamButton "
    "--tap 1300:LegionBarracks/Window/TeamSection/ButtonSettings ";
constexpr const char* kScreen = "LegionTeamSettings/Window";

ClientRun RunSettings(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheSettings + options,
      ScriptedServerCommand(transcripts));
}

TEST(LegionTeamSettingsScreenTest, TheFirstStateMatchesItsGolden) {
  TempFolder folder("legion-team-settings");
  const std::string picture = folder / "settings.png";
  const ClientRun run =
      RunSettings("--frames 1700 --screenshot '" + picture + "' --when-settled " + kScreen, {kLegion});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "legion_team_settings");
}

TEST(LegionTeamSettingsScreenTest, APresetSwitchAloneSendsTheTeamAndClosingUnchangedSendsNothing) {
  const std::string close = "--tap 1500:LegionTeamSettings/Window/ButtonClose ";
  {
    const ClientRun run = RunSettings(
        "--frames 1700 --tap 1400:LegionTeamSettings/Window/StrategyArea/Tab/Preset2 " + close, {kLegion, kSettings});
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    EXPECT_TRUE(InOrder(run.out, {": await LegionPawnStrategySync pawn=11 strategyIndex=1",
                                  ": expect LegionPawnStrategySync pawn=14 strategyIndex=2", ": pings count=2"}))
        << run.out;
  }
  const ClientRun run = RunSettings("--frames 1700 --tap 1400:" + std::string(kScreen) + "/TeamArea/Layout/Slot2 " +
                                        "--tap 1450:" + kScreen + "/TeamArea/Layout/Slot3 " + close,
                                    {kLegion});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.out.find("LegionPawnStrategySync"), std::string::npos) << "looking changes nothing: " << run.out;
}

TEST(LegionTeamSettingsScreenTest, AnUltraGivenInTheSkillPickerShowsOnceThePickerCloses) {
  TempFolder folder("legion-team-settings-ultra");
  // Hero 15 (slot 2) starts without an ultra.
  std::string transcript = golden::ReadFile(kLegion);
  const std::string ultra = "mUltra=5131 ";
  const size_t at = transcript.find(ultra);
  ASSERT_NE(at, std::string::npos) << "hero 15's ultra moved";
  transcript.replace(at, ultra.size(), "mUltra=0 ");
  std::ofstream(folder / "legion.txt") << transcript << "await LegionPawnSkillSync pawn=15\npings count=2\n";

  const std::string slot = std::string(kScreen) + "/TeamArea/Layout/Slot2";
  const std::string picker = "Canvas/LegionChangeSkill/Window";
  const ClientRun run = RunSettings("--frames 1900 --dump-screens --tap 1400:" + slot + " --tap 1450:" + slot +
                                        "/Ultra --tap '1600:" + picker +
                                        "/Lists/LearnedList/Layout/Template(Clone)' --tap 1650:" + picker +
                                        "/New/ButtonEquip --tap 1700:" + picker + "/ButtonClose",
                                    {folder / "legion.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemLegionChangeSkill (15, 0, 0)"), std::string::npos) << run.log;
  EXPECT_NE(run.out.find(": await LegionPawnSkillSync pawn=15"), std::string::npos) << run.out;
  // The settings on top before the picker opens, and at the end.
  const auto dumps = Dumps(run.out);
  const auto opening = dumps.lower_bound(1450);
  ASSERT_NE(opening, dumps.begin());
  const std::string before = std::prev(opening)->second, after = dumps.rbegin()->second;
  const std::string label = "text Window/StrategyArea/Layout/UltraPolicy/Policy1/Label ";
  EXPECT_NE(before.find(label + "\"-\""), std::string::npos) << before;
  EXPECT_NE(after.find(label + "\"奧義就緒後立即釋放。\""), std::string::npos) << after;
  EXPECT_NE(after.find("button Window/StrategyArea/Layout/UltraPolicy/Policy1/ButtonChange"), std::string::npos)
      << after;
}
#endif

}  // namespace legion_team_settings_screen_tests
