// The mission shop drawn by the client against the scripted server, opened through the
// developer dialog (a player comes through the classic recharge list) while
// the sample's Frost Festival runs, with Ann's quest records of shop-mission-shop.txt. A
// redeem on the first golden quest sends its kind (shop-mission-shop-claim.txt); the
// server pays the rewards into the account first, and the reply marks the row claimed.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace mission_shop_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kGolden = "Canvas/MissionShop/Window/Golden/Scroll/Viewport/Content/";

TEST(MissionShopScreenTest, TheDeveloperDialogOpensTheIntroAndMatchesItsGolden) {
  TempFolder folder("mission-shop-picture");
  const std::string picture = folder / "mission_shop.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens --show-dialog 900:mission-shop --screenshot '" + picture +
                    "' --when-settled Canvas/MissionShop",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-mission-shop.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/Title \"冰霜慶典\""), std::string::npos) << last;
  EXPECT_NE(last.find("Suits/Suit_0/Name \"霜語賢者套裝\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Intro/Name \"伊索爾德\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Intro/TraitName \"特性：凝霜\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "mission_shop");
}

TEST(MissionShopScreenTest, ARedeemSendsTheQuestKindAndTheReplyShowsItClaimed) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1500 --dump-screens --show-dialog 900:mission-shop --tap "
                    "1100:Canvas/MissionShop/Window/TabBar/Tab_2 --tap 1150:" +
                    kGolden + "Quest_3003/ButtonRedeem",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-mission-shop.txt",
                                       kTranscripts + "shop-mission-shop-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MissionShopAcceptReward kind=3003"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MissionShopAcceptReward"), std::string::npos) << run.out;
  const auto dumps = Dumps(run.out);
  // The claimed row tells it; no loot popup comes up.
  for (const auto& [frame, dump] : dumps) {
    if (frame > 1150) {
      EXPECT_EQ(dump.find("top ExpeditionLootCollector"), std::string::npos) << frame;
    }
  }
  // Claimed, 3003 leaves the head of the list to the next quest waiting for its reward.
  const std::string last = dumps.rbegin()->second;
  const std::size_t first = last.find("Content/Quest_");
  ASSERT_NE(first, std::string::npos) << last;
  EXPECT_EQ(last.substr(first, 18), "Content/Quest_3004") << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace mission_shop_screen_tests
