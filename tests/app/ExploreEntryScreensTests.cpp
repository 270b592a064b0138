// Explore's entrance, main menu, run info, game over and zone banner drawn by the client
// against the scripted server's sample Explore run (data/transcripts/explore.txt): the
// entrance as the castle's return after a run opens it (here its developer dialog), its
// participate entering the run (the save sync, then the load), the menu's level block
// opening the run's info, and the run's end as a defeat that fells the whole team opens
// it (its developer dialog stands in for a defeat the sample run does not suffer). Each
// screen's first state is held to its golden once it has settled.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace explore_entry_screens_tests {

#ifdef GAME_DEVELOPER_BUILD
const std::string kExploreRun = ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/explore.txt");

// The client run with the taps given, then a picture once the object has settled.
ClientRun ExpectExploreScreenMatches(const std::string& taps, const std::string& settled, const std::string& golden) {
  TempFolder folder(golden);
  const std::string picture = folder / "screen.png";
  ClientRun run = RunClient("--frames 2000 --await-network " + kLoginTap + taps +
                                " --random-seed 3 --battle-seed 7 --size 640x360 --screenshot '" + picture +
                                "' --when-settled " + settled,
                            kExploreRun);
  EXPECT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, golden);
  return run;
}

// The entrance syncs the Explore save before it shows: the season's time left from the
// save, the tickets, and the participate button open while the season's time-line runs.
TEST(ExploreEntryScreenTest, TheEntranceFirstStateMatchesItsGolden) {
  const ClientRun run =
      ExpectExploreScreenMatches("--show-dialog 900:explore-entrance", "Canvas/ExploreEntrance", "explore_entrance");
  EXPECT_NE(run.out.find(": await ExploreSaveUpdate\n"), std::string::npos) << run.out;
}

// Participating loads the run: the main menu over the map with the party's level, the
// run's currency and credit, the zone's enemies defeated and the door entries left.
TEST(ExploreEntryScreenTest, TheMainMenuOverTheRunFirstStateMatchesItsGolden) {
  const ClientRun run = ExpectExploreScreenMatches(
      "--show-dialog 900:explore-entrance --tap 1100:Canvas/ExploreEntrance/ButtonLayout/ButtonParticipate",
      "MapUI/MainMenu", "explore_main_menu");
  ASSERT_TRUE(InOrder(
      run.out, {": await ExploreSaveUpdate\n", ": await ExploreLoadBattle\n", ": await ExploreLocationUpdate\n"}));
  EXPECT_EQ(run.log.find("no main menu under the map's HUD"), std::string::npos) << run.log;
}

TEST(ExploreEntryScreenTest, TheRunInfoFromTheMenusLevelMatchesItsGolden) {
  (void)ExpectExploreScreenMatches("--show-dialog 40:explore --tap 400:MapUI/MainMenu/BottomLeft/LevelRoot",
                                   "ExploreInfo", "explore_info");
}

TEST(ExploreEntryScreenTest, TheRunsEndMatchesItsGolden) {
  (void)ExpectExploreScreenMatches("--show-dialog 40:explore --show-dialog 400:explore-game-over",
                                   "MapUI/ExploreGameOver", "explore_game_over");
}

TEST(ExploreEntryScreenTest, TheZoneBannerOverTheMapMatchesItsGolden) {
  (void)ExpectExploreScreenMatches("--show-dialog 40:explore", "MapUI/ZoneIntro", "explore_zone_intro");
}
#endif

}  // namespace explore_entry_screens_tests
