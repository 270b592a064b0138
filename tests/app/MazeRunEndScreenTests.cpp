// The Maze run's map viewer, run info, run's end and zone banner drawn by the client
// against the scripted server: data/transcripts/maze.txt enters the account's run (the
// developer dialog does what the entrance's participate does), the main menu's buttons
// open the screens as a player opens them, and each screen's first state is held to its
// golden once it has settled.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace maze_run_end_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
// The run entered, then the taps given, then a picture once the object has settled.
void ExpectMazeScreenMatches(const std::string& taps, const std::string& settled, const std::string& golden) {
  TempFolder folder(golden);
  const std::string picture = folder / "screen.png";
  const ClientRun run = RunClient(
      "--frames 1500 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap --show-dialog 40:maze " + taps +
          " --random-seed 3 --battle-seed 7 --size 640x360 --screenshot '" + picture + "' --when-settled " + settled,
      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/maze.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no bundle"), std::string::npos) << "the map picture is packed: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(MazeRunEndScreenTest, TheMapFromTheMenuMatchesItsGolden) {
  ExpectMazeScreenMatches("--tap 400:MapUI/MainMenu/SystemButtonLayout/AreaMap/ButtonMap", "MapUI/MazeMapViewer",
                          "maze_map_viewer_first_state");
}

TEST(MazeRunEndScreenTest, TheRunInfoFromTheMenusLevelMatchesItsGolden) {
  ExpectMazeScreenMatches("--tap 400:MapUI/MainMenu/BottomLeft/LevelRoot", "MazeInfo", "maze_info_first_state");
}

// Giving up in the info, confirmed, opens the run's end with the run's own numbers.
// The run's end, as a defeat that fells the whole team opens it (the developer dialog
// stands in for a defeat the sample run does not suffer).
TEST(MazeRunEndScreenTest, TheRunsEndMatchesItsGolden) {
  ExpectMazeScreenMatches("--show-dialog 400:maze-game-over", "MapUI/MazeGameOver", "maze_game_over_first_state");
}

// The chapter-end window, as the chapter's last large treasure opens it (the developer
// dialog stands in for a treasure the sample run does not reach).
TEST(MazeRunEndScreenTest, TheChapterEndWindowMatchesItsGolden) {
  ExpectMazeScreenMatches("--show-dialog 400:maze-finished", "MazeFinished", "maze_finished_first_state");
}

TEST(MazeRunEndScreenTest, TheZoneBannerOverTheMapMatchesItsGolden) {
  ExpectMazeScreenMatches("", "MapUI/ZoneIntro", "maze_zone_banner_first_state");
}
#endif

}  // namespace maze_run_end_screen_tests
