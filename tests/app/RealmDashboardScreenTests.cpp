// The Realm map's party dashboard, zone banner and run information window drawn by the
// client against the scripted server's Realm run (data/transcripts/realm.txt): the run
// entered from the hub, the banner naming the first zone over the live map with the
// party's four heroes below, the map once the banner has gone, and the run information
// window opened as the main menu's level button opens it.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace realm_dashboard_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
TEST(RealmDashboardScreenTest, TheDashboardZoneBannerAndRunInfoFirstStatesMatchTheirGoldens) {
  TempFolder folder("realm-dashboard-pictures");
  const std::string pictures = folder / "frames";
  const ClientRun run = RunClient(
      "--frames 601 --await-network " + kLoginTap +
          "--show-dialog 40:realm --show-dialog 520:realm-info --random-seed 3 --battle-seed 7 --size 640x360 "
          "--screenshots '" +
          pictures + "' --every 100",
      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/realm.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no party dashboard"), std::string::npos) << run.log;
  // The banner over the live map, held between its entrance and its exit.
  ExpectPictureMatchesGolden(pictures + "/frame-000300.png", "realm_zone_intro_first_state");
  // The live map with the party below it.
  ExpectPictureMatchesGolden(pictures + "/frame-000500.png", "realm_party_dashboard_first_state");
  ExpectPictureMatchesGolden(pictures + "/frame-000600.png", "realm_info_first_state");
}
#endif

}  // namespace realm_dashboard_screen_tests
