// The Maze's party screens and pickers drawn by the client against the scripted server's
// Maze run (data/transcripts/maze.txt up to the run's start, then maze-party.txt: a
// fallen hero, two revive stones and a talent offer, so that the party stands still
// under the pictures), reached as a player reaches them:
// the party dashboard over the map, the barracks from the main menu (and its revive,
// answered by the server), the talent and reward choices from developer dialogs (no
// step of the sample run opens them).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace maze_party_screen_tests {

const std::string kMainMenuBarracks = "MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks";
const std::string kBarracks = "MapUI/MazeBarracks/Window/";
const std::string kRunStart =
    "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--show-dialog 140:maze ";

// maze.txt up to the run's first location report, then maze-party.txt.
std::string StandingPartyServer(const TempFolder& folder) {
  return TranscriptUpToThen(folder, "maze.txt", "await MazeLocationUpdate", "maze-party.txt");
}

#ifdef GAME_DEVELOPER_BUILD
TEST(MazePartyScreenTest, TheDashboardOverTheMapFirstStateMatchesItsGolden) {
  TempFolder folder("maze-dashboard-picture");
  const std::string picture = folder / "dashboard.png";
  const ClientRun run =
      RunClient("--frames 900 " + kRunStart + "--screenshot '" + picture + "' --when-settled MapUI/PartyDashboard",
                ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/maze.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("party dashboard"), std::string::npos) << "the run found its dashboard: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_party_dashboard_first_state");
}

TEST(MazePartyScreenTest, TheBarracksFromTheMainMenuFirstStateMatchesItsGolden) {
  TempFolder folder("maze-barracks-picture");
  const std::string picture = folder / "barracks.png";
  const std::string server = StandingPartyServer(folder);
  ASSERT_FALSE(server.empty()) << "maze.txt's run start moved";
  const ClientRun run = RunClient("--frames 1100 " + kRunStart + "--tap 700:" + kMainMenuBarracks + " --screenshot '" +
                                      picture + "' --when-settled " + kBarracks + "ButtonRevived",
                                  server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemMazeBarracks"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_barracks_first_state");
}

// The revive's OK asks the server; its answer (the hero back at full life, a stone
// spent) redraws the barracks, which shows the one stone left.
TEST(MazePartyScreenTest, TheReviveIsAnsweredAndTheBarracksRedraws) {
  TempFolder folder("maze-barracks-revive");
  const std::string server = StandingPartyServer(folder);
  ASSERT_FALSE(server.empty()) << "maze.txt's run start moved";
  const ClientRun run = RunClient("--frames 1200 --dump-screens " + kRunStart + "--tap 700:" + kMainMenuBarracks +
                                      " --tap 800:" + kBarracks +
                                      "ButtonRevived --tap '900:MapUI/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                                  server);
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
  const std::string server = StandingPartyServer(folder);
  ASSERT_FALSE(server.empty()) << "maze.txt's run start moved";
  const ClientRun run = RunClient("--frames 1100 " + kRunStart + "--show-dialog 700:maze-talent-picker --screenshot '" +
                                      picture + "' --when-settled MapUI/MazeTalentPicker/Window",
                                  server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("no talent offer"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_talent_picker_first_state");
}

TEST(MazePartyScreenTest, TheRewardChoiceFirstStateMatchesItsGolden) {
  TempFolder folder("maze-obtainable-picker-picture");
  const std::string picture = folder / "rewards.png";
  const ClientRun run =
      RunClient("--frames 1000 " + kRunStart + "--show-dialog 600:maze-obtainable-picker --screenshot '" + picture +
                    "' --when-settled MapUI/MazeObtainablePicker/Window",
                ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/maze.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_obtainable_picker_first_state");
}
#endif

}  // namespace maze_party_screen_tests
