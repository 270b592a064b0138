// Explore's map viewer, barracks and party dashboard drawn by the client against the
// scripted server's Explore run (data/transcripts/explore.txt up to the run's start, then
// explore-party.txt: a hero of four stars, heroes of five and six stars, one of the team
// and one new hero fallen, so that the party stands still under the pictures), the map and
// the barracks opened from the run's main menu.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace explore_party_screen_tests {

const std::string kMenuMap = "MapUI/MainMenu/SystemButtonLayout/AreaMap/ButtonMap";
const std::string kMenuBarracks = "MapUI/MainMenu/SystemButtonLayout/AreaBarracks/ButtonBarracks";
const std::string kRunStart =
    "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--show-dialog 40:explore ";

// explore.txt up to the run's first location report, then explore-party.txt.
std::string StandingPartyServer(const TempFolder& folder) {
  return TranscriptUpToThen(folder, "explore.txt", "await ExploreLocationUpdate", "explore-party.txt");
}

// The menu's button tapped at frame 500 opens the screen; its window (the map behind it is
// not held) once settled against the golden.
void ExpectMenuScreenMatches(const std::string& button, const std::string& screen, const std::string& settled,
                             const std::string& golden, int width, int height) {
  TempFolder folder(golden);
  const std::string picture = folder / "screen.png";
  const ClientRun run = RunClient("--frames 1100 " + kRunStart + "--tap 500:" + button + " --screenshot '" + picture +
                                      "' --when-settled " + settled,
                                  StandingPartyServer(folder));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening " + screen), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no bundle"), std::string::npos) << "every picture is packed: " << run.log;
  ExpectCentredWindowMatchesGolden(picture, golden, width, height);
}

#ifdef GAME_DEVELOPER_BUILD
TEST(ExplorePartyScreenTest, TheMapFirstStateMatchesItsGolden) {
  ExpectMenuScreenMatches(kMenuMap, "UISystemExploreMapViewer", "MapUI/ExploreMapViewer",
                          "explore_map_viewer_first_state", 500, 250);
}

TEST(ExplorePartyScreenTest, TheBarracksFirstStateMatchesItsGolden) {
  ExpectMenuScreenMatches(kMenuBarracks, "UISystemExploreBarracks", "MapUI/ExploreBarracks/Window",
                          "explore_barracks_first_state", 500, 300);
}

TEST(ExplorePartyScreenTest, TheDashboardShowsTheTeamWithItsFallenHero) {
  TempFolder folder("explore-dashboard-picture");
  const std::string picture = folder / "dashboard.png";
  const ClientRun run =
      RunClient("--frames 1100 " + kRunStart + "--screenshot '" + picture + "' --when-settled MapUI/PartyDashboard",
                StandingPartyServer(folder));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("party dashboard"), std::string::npos) << "the run found its dashboard: " << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "explore_party_dashboard_first_state");
}
#endif

}  // namespace explore_party_screen_tests
