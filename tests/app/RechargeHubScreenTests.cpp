// The recharge offers hub drawn by the client against the scripted server, reached as a
// player reaches it: from the resource panel's recharge button, on the disparity tab
// (shop-recharge-hub.txt: the hero pack bought once, so sold out for good).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace recharge_hub_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap "
    "900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/NewEventsRecharge ";

TEST(RechargeHubScreenTest, TheResourcePanelOpensTheDisparityTabAndMatchesItsGolden) {
  TempFolder folder("recharge-hub-picture");
  const std::string picture = folder / "recharge_hub.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1300 --dump-screens " +
          kOpen + "--screenshot '" + picture + "' --when-settled Canvas/NewEventsRecharge",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-recharge-hub.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("UISystemNewEventsRecharge is not registered"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/Content/General/Title \"超值禮包\""), std::string::npos) << last;
  EXPECT_NE(last.find("Option_2/Limit/Text \"限購1次\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "recharge_hub");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace recharge_hub_screen_tests
