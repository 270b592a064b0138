// The Legion team settings drawn by the client against the scripted server's Legion
// season (data/transcripts/legion.txt), opened by the Legion barracks' settings button
// once the adventure tab's mode selection has asked for the schedule (a developer dialog
// opens the barracks as the Legion main screen's team button does, until that screen is
// in the build). The first state matches its golden; a preset switch alone sends every
// active hero's strategy in slot order (data/transcripts/legion-settings.txt awaits
// them), and closing unchanged sends nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace legion_team_settings_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
const std::string kLegion = GAME_SOURCE_DIR "/data/transcripts/legion.txt";
const std::string kSettings = GAME_SOURCE_DIR "/data/transcripts/legion-settings.txt";
const std::string kToTheSettings =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--show-dialog 1000:legion-barracks --tap 1100:LegionBarracks/Window/TeamSection/ButtonSettings ";
constexpr const char* kScreen = "LegionTeamSettings/Window";

ClientRun RunSettings(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheSettings +
                       options,
                   ScriptedServerCommand(transcripts));
}

TEST(LegionTeamSettingsScreenTest, TheFirstStateMatchesItsGolden) {
  TempFolder folder("legion-team-settings");
  const std::string picture = folder / "settings.png";
  const ClientRun run =
      RunSettings("--frames 1500 --screenshot '" + picture + "' --when-settled " + kScreen, {kLegion});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "legion_team_settings");
}

TEST(LegionTeamSettingsScreenTest, APresetSwitchAloneSendsTheTeamAndClosingUnchangedSendsNothing) {
  const std::string close = "--tap 1300:LegionTeamSettings/Window/ButtonClose ";
  {
    const ClientRun run =
        RunSettings("--frames 1500 --tap 1200:LegionTeamSettings/Window/StrategyArea/Tab/Preset2 " + close,
                    {kLegion, kSettings});
    ASSERT_EQ(run.exitCode, 0) << Failure(run);
    EXPECT_TRUE(InOrder(run.out, {": await LegionPawnStrategySync pawn=11 strategyIndex=1",
                                  ": expect LegionPawnStrategySync pawn=14 strategyIndex=2", ": pings count=2"}))
        << run.out;
  }
  const ClientRun run = RunSettings("--frames 1500 --tap 1200:" + std::string(kScreen) + "/TeamArea/Layout/Slot2 " +
                                        "--tap 1250:" + kScreen + "/TeamArea/Layout/Slot3 " + close,
                                    {kLegion});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.out.find("LegionPawnStrategySync"), std::string::npos) << "looking changes nothing: " << run.out;
}

#endif

}  // namespace legion_team_settings_screen_tests
