// The Realm map's main menu drawn by the client over the live map of the sample run
// (data/transcripts/realm.txt): entered from the castle hub, its first state against
// its golden once the zone is built and the HUD has settled.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace realm_main_menu_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
TEST(RealmMainMenuScreenTest, TheMenuOnTheLiveMapMatchesItsGolden) {
  TempFolder folder("realm-main-menu-picture");
  const std::string picture = folder / "menu.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 701 --size 640x360 " + kLoginTap +
                    "--show-dialog 40:realm --screenshot '" + picture + "' --at-frame 700",
                ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/realm.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no main menu under the map's HUD"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "realm_main_menu_first_state");
}
#endif

}  // namespace realm_main_menu_screen_tests
