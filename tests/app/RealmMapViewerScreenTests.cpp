// The Realm's season map drawn by the client against the scripted server: the realm run's
// transcript enters the saved run from the castle hub, the developer dialog opens the map
// as the main menu's map button does, and its first state is held to its golden.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace realm_map_viewer_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
TEST(RealmMapViewerScreenTest, SeasonMapFirstStateMatchesItsGolden) {
  TempFolder folder("realm-map-viewer-picture");
  const std::string picture = folder / "map.png";
  const ClientRun run = RunClient(
      "--frames 821 --await-network --tap 30:Canvas/LoginBase/OverlayCanvas/Tap --show-dialog 40:realm "
      "--show-dialog 700:realm-map-viewer --random-seed 3 --battle-seed 7 --size 640x360 --screenshot '" +
          picture + "' --at-frame 820",
      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/realm.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("opening UISystemRealmMapViewer"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no bundle"), std::string::npos) << "the map picture is packed: " << run.log;
  ExpectPictureMatchesGolden(picture, "realm_map_viewer_first_state");
}
#endif

}  // namespace realm_map_viewer_screen_tests
