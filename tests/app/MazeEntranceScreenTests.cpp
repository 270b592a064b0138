// The Maze entrance and the run's main menu drawn by the client against the scripted
// server's Maze run (data/transcripts/maze.txt), reached as a player reaches them: the
// hub's adventure tab opens the world map, whose map-mode button opens the entrance; its
// participate enters the run, over whose map the main menu shows. The first states
// against their goldens.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace maze_entrance_screen_tests {

const std::string kMazeRun = ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/maze.txt");
const std::string kToTheEntrance =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonRealm/Button ";
const std::string kParticipate = "--tap 1200:Canvas/MazeEntrance/ButtonLayout/ButtonParticipate ";

// The entrance asks for the save and, the refill time being past, for the tickets once;
// it shows the season's time left and the three tickets the server refreshed.
TEST(MazeEntranceScreenTest, TheEntranceFromTheWorldMapFirstStateMatchesItsGolden) {
  TempFolder folder("maze-entrance-picture");
  const std::string picture = folder / "entrance.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --frame-clock --frames 1400 --size 640x360 " + kLoginTap +
                    kToTheEntrance + "--screenshot '" + picture + "' --when-settled Canvas/MazeEntrance",
                kMazeRun);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemMazeEntrance"), std::string::npos) << run.log;
  ASSERT_TRUE(InOrder(run.out, {": await MazeSaveUpdate\n", ": MazeSaveUpdate ", ": await SyncTicketRefresh\n",
                                ": SyncTicketRefresh "}));
  EXPECT_EQ(run.out.find("left unanswered: SyncTicketRefresh"), std::string::npos) << "one refresh: " << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "maze_entrance_first_state");
}

// Participating loads the run: the main menu over the map with the party's level, the
// run's currency and credit, the zone's event progress and the zones left to the boss.
TEST(MazeEntranceScreenTest, TheMainMenuOverTheMapFirstStateMatchesItsGolden) {
  TempFolder folder("maze-main-menu-picture");
  const std::string picture = folder / "menu.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --frames 1800 --size 640x360 " + kLoginTap + kToTheEntrance +
                    kParticipate + "--screenshot '" + picture + "' --when-settled MapUI/MainMenu",
                kMazeRun);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MazeLocationUpdate\n"), std::string::npos) << "the run began: " << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no main menu under the map's HUD"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "maze_main_menu_first_state");
}

}  // namespace maze_entrance_screen_tests
