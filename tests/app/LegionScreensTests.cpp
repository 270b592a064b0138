// The Legion entrance and season map drawn by the client against the scripted server's
// Legion season (data/transcripts/legion.txt), reached as a player reaches them: the
// hub's adventure tab opens the mode selection, whose Legion button opens the entrance,
// whose battle button opens the map. Their first states match their goldens; enlisting
// sends the chosen heroes and then the default active team; a battle fought from the map
// comes back to the entrance and the map with the next chapter open; a mode still closed
// after the entrance asks again leads back to the mode selection.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace legion_screens_tests {

const std::string kLegion = GAME_SOURCE_DIR "/data/transcripts/legion.txt";
const std::string kEnlist = GAME_SOURCE_DIR "/data/transcripts/legion-enlist.txt";
const std::string kBattle = GAME_SOURCE_DIR "/data/transcripts/legion-battle.txt";
const std::string kClosed = GAME_SOURCE_DIR "/data/transcripts/legion-closed.txt";
const std::string kToTheEntrance =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button ";
const std::string kToTheMap = kToTheEntrance + "--tap 1100:Canvas/LegionEntrance/BattleButton ";

ClientRun RunLegion(const std::string& options, const std::vector<std::string>& transcripts = {kLegion}) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(transcripts));
}

TEST(LegionScreensTest, TheEntranceFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("legion-entrance");
  const std::string picture = folder / "entrance.png";
  const ClientRun run = RunLegion(kToTheEntrance + "--frames 1400 --screenshot '" + picture +
                                  "' --when-settled Canvas/LegionEntrance/BuffSection/DebuffList");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemLegionEntrance"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Missing banner"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "legion_entrance");
}

TEST(LegionScreensTest, TheMapFirstStateMatchesItsGolden) {
  TempFolder folder("legion-main");
  const std::string picture = folder / "main.png";
  const ClientRun run = RunLegion(kToTheMap + "--frames 1500 --screenshot '" + picture +
                                  "' --when-settled Canvas/LegionMain/BottomPanel/TeamSection");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("Missing chapter layout"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "legion_main");
}

// The participation of the last season has ended: the battle button enlists the four
// preselected heroes of the last team, and the reply assembles and sends the active team.
TEST(LegionScreensTest, EnlistingSendsTheChosenHeroesAndThenTheDefaultActiveTeam) {
  const ClientRun run = RunLegion(kToTheMap +
                                      "--tap 1200:Canvas/MultiPawnSelector/Window/ButtonLayout/ButtonOK "
                                      "--frames 1400 --dump-screens",
                                  {kLegion, kEnlist});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await LegionParticipate", ": LegionParticipate",
                                ": expect LegionActiveTeamSync slot0=11 slot1=13 slot2=14 slot3=15"}))
      << run.out;
  const auto dumps = Dumps(run.out);
  const bool enlistTitled = std::any_of(dumps.begin(), dumps.end(), [](const auto& dump) {
    return dump.second.find("text Window/Header/Title \"招募軍團英雄\"") != std::string::npos;
  });
  EXPECT_TRUE(enlistTitled) << "the selector says it enlists: " << run.out;
  const std::string last = dumps.rbegin()->second;
  EXPECT_NE(last.find("top LegionMain (UISystemLegionMain)"), std::string::npos) << last;
}

TEST(LegionScreensTest, ABattleFromTheMapReturnsToTheEntranceAndTheMapWithTheNextChapterOpen) {
  const ClientRun run = RunLegion(kToTheMap +
                                      "--tap 1200:Canvas/LegionMain/BottomPanel/BattleButton "
                                      "--tap 1400:BattleResult/ButtonLayout/ButtonConfirm --frames 3200 --dump-screens",
                                  {kLegion, kBattle});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await LegionBattleStart chapter=3001003 slot0=11 slot1=13 slot2=15 slot3=14",
                                ": await LegionBattleEnd", ": LegionBattleEnd result=1"}))
      << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_TRUE(
      InOrder(last, {"open 1: LegionEntrance (UISystemLegionEntrance)", "open 2: LegionMain (UISystemLegionMain)"}))
      << last;
  EXPECT_NE(last.find("Routine/Chapter3/Button \"\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Routine/Chapter4/Button \"\" interactable"), std::string::npos) << last;
}

TEST(LegionScreensTest, AModeStillClosedAfterTheEntrancesQuestionLeadsBackToTheModeSelection) {
  const ClientRun run = RunLegion(kToTheEntrance +
                                      "--tap '1150:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "
                                      "--frames 1300 --dump-screens",
                                  {kLegion, kClosed});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("text Window/TextField \"軍團暫未開放"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top ModeSelection (UISystemModeSelection)"), std::string::npos) << last;
  EXPECT_EQ(last.find("LegionEntrance"), std::string::npos) << last;
}

}  // namespace legion_screens_tests
