// The popup offers screen drawn by the client against the scripted server, reached as a
// player reaches it: from the resource panel's popup offers button, after the server
// granted two offers on top of the one the login loads, the shop's catalogue listing
// their prices (shop-popup-bundle.txt): the dearest, the forge offer, comes first.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace popup_bundle_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap "
    "900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/PopupBundle ";

TEST(PopupBundleScreenTest, TheResourcePanelOpensTheFirstOfferAndMatchesItsGolden) {
  TempFolder folder("popup-bundle-picture");
  const std::string picture = folder / "popup_bundle.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1300 --dump-screens " +
          kOpen + "--screenshot '" + picture + "' --when-settled Canvas/PopupBundleScreen",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-popup-bundle.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Tab_2"), std::string::npos) << "three offers, three tabs: " << last;
  EXPECT_NE(last.find("Window/Discount/Label \"600%\""), std::string::npos) << "the dearest offer first: " << last;
  EXPECT_NE(last.find("text Window/Limit/Vip \" VIP點數+200\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/ButtonPurchase \"US$19.99\""), std::string::npos) << "the catalogue price: " << last;
  ExpectPictureMatchesGolden(picture, "popup_bundle");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace popup_bundle_screen_tests
