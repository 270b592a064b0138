// The Maze's party screens and pickers drawn by the client against the scripted server's
// Maze run (data/transcripts/maze.txt, then maze-party.txt: a fallen hero, two revive
// stones and a talent offer after the first battle), reached as a player reaches them:
// the party dashboard over the map, the barracks from the main menu (and its revive,
// answered by the server), the talent and reward choices from developer dialogs (no
// step of the sample run opens them).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace maze_party_screen_tests {

const std::string kMainMenuBarracks = "MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks";
const std::string kBarracks = "MapUI/MazeBarracks/Window/";
// The Maze run through its first battle, won, as the screenshots script plays it.
const std::string kRunToTheTreasure =
    "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
    "--show-dialog 140:maze --show-dialog 500:maze-auto --tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
    "--tap 2700:BattleResult/ButtonLayout/ButtonConfirm ";

std::string MazePartyServer() {
  return std::string("'") + SCRIPTED_SERVER_PATH +
         "' '" GAME_SOURCE_DIR "/data/transcripts/maze.txt' '" GAME_SOURCE_DIR
         "/data/transcripts/maze-party.txt' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --";
}

#ifdef GAME_DEVELOPER_BUILD
TEST(MazePartyScreenTest, TheDashboardOverTheMapFirstStateMatchesItsGolden) {
  TempFolder folder("maze-dashboard-picture");
  const std::string picture = folder / "dashboard.png";
  const ClientRun run =
      RunClient("--frames 900 --await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--show-dialog 140:maze --screenshot '" + picture + "' --when-settled MapUI/PartyDashboard",
                MazePartyServer());
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("party dashboard"), std::string::npos) << "the run found its dashboard: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_party_dashboard_first_state");
}

TEST(MazePartyScreenTest, TheBarracksFromTheMainMenuFirstStateMatchesItsGolden) {
  TempFolder folder("maze-barracks-picture");
  const std::string picture = folder / "barracks.png";
  const ClientRun run = RunClient("--frames 4000 " + kRunToTheTreasure + "--tap 3600:" + kMainMenuBarracks +
                                      " --screenshot '" + picture + "' --when-settled " + kBarracks + "ButtonRevived",
                                  MazePartyServer());
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemMazeBarracks"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_barracks_first_state");
}

// The revive's OK asks the server; its answer (the hero back at full life, a stone
// spent) redraws the barracks, which shows the one stone left.
TEST(MazePartyScreenTest, TheReviveIsAnsweredAndTheBarracksRedraws) {
  const ClientRun run = RunClient("--frames 4200 --dump-screens " + kRunToTheTreasure +
                                      "--tap 3600:" + kMainMenuBarracks + " --tap 3700:" + kBarracks +
                                      "ButtonRevived --tap '3800:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                                  MazePartyServer());
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("InputBlocker Bind:MazeRevivePawns"), std::string::npos) << run.log;
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty()) << Failure(run);
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("MazeBarracks (UISystemMazeBarracks)"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Price/Label \"1\""), std::string::npos) << last;
}

TEST(MazePartyScreenTest, TheTalentChoiceFirstStateMatchesItsGolden) {
  TempFolder folder("maze-talent-picker-picture");
  const std::string picture = folder / "talents.png";
  const ClientRun run =
      RunClient("--frames 4000 " + kRunToTheTreasure + "--show-dialog 3600:maze-talent-picker --screenshot '" +
                    picture + "' --when-settled MapUI/MazeTalentPicker/Window",
                MazePartyServer());
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("no talent offer"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_talent_picker_first_state");
}

TEST(MazePartyScreenTest, TheRewardChoiceFirstStateMatchesItsGolden) {
  TempFolder folder("maze-obtainable-picker-picture");
  const std::string picture = folder / "rewards.png";
  const ClientRun run =
      RunClient("--frames 900 --await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--show-dialog 140:maze --show-dialog 600:maze-obtainable-picker --screenshot '" + picture +
                    "' --when-settled MapUI/MazeObtainablePicker/Window",
                MazePartyServer());
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_obtainable_picker_first_state");
}
#endif

}  // namespace maze_party_screen_tests
