// The VIP screen drawn by the client against the scripted server, reached as a player
// reaches it: from the dashboard's VIP badge and from the gold purchase popup's VIP
// button, at VIP 5 with 300 points and both of the level's rewards waiting
// (shop-vip.txt). Its recharge button opens the gold purchase popup over it; the daily
// claim (shop-vip-daily.txt) sends one request and shows the rewards as loot; a hero shard
// reward opens the hero's card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace vip_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kBadge = "--tap 900:Canvas/Dashboard/ResourcePanel/ButtonVIP ";

ClientRun RunVip(const std::string& options, const std::string& extraTranscript = "") {
  std::vector<std::string> transcripts = {kTranscripts + "login.txt", kTranscripts + "shop-vip.txt"};
  if (!extraTranscript.empty()) transcripts.push_back(kTranscripts + extraTranscript);
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--dump-screens " + options,
      ScriptedServerCommand(transcripts));
}

TEST(VipScreenTest, TheDashboardBadgeOpensThePlayersPageWithBothRewardsWaitingAndMatchesItsGolden) {
  TempFolder folder("vip-picture");
  const std::string picture = folder / "vip.png";
  const ClientRun run = RunVip("--frames 1300 " + kBadge + "--screenshot '" + picture + "' --when-settled Canvas/VIP");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top VIP (UISystemVIP)"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Page/Caption \"VIP 5\""), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Header/Progress/Text \"300/400\""), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/Page/Upgrade/ButtonClaim \" 500\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/Page/Daily/ButtonClaim \"領取\" interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "vip");
}

// The gold purchase popup's VIP button reaches the screen; the screen's recharge button
// opens the popup again, over it.
TEST(VipScreenTest, TheGoldPopupsVipButtonOpensTheScreenWhoseRechargeButtonOpensThePopup) {
  const ClientRun run = RunVip(
      "--frames 1500 --tap 900:Canvas/Dashboard/ResourcePanel/Money_1 "
      "--tap 1050:Canvas/PurchaseGoldPopup/Window/Vip/ButtonVip --tap 1300:Canvas/VIP/Window/Header/ButtonRecharge");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const auto dumps = Dumps(run.out);
  bool vipAfterPopup = false;
  for (const auto& [frame, dump] : dumps)
    if (frame > 1050 && frame < 1300 && dump.find("top VIP (UISystemVIP)") != std::string::npos) vipAfterPopup = true;
  EXPECT_TRUE(vipAfterPopup) << run.out;
  const std::string last = dumps.rbegin()->second;
  EXPECT_NE(last.find("top PurchaseGoldPopup (UISystemPurchaseGoldPopup)"), std::string::npos) << last;
  EXPECT_NE(last.find(": VIP (UISystemVIP)"), std::string::npos) << "the VIP screen stays under it: " << last;
}

TEST(VipScreenTest, TheDailyClaimSendsOneRequestAndShowsTheRewardsAsLoot) {
  const ClientRun run =
      RunVip("--frames 1500 " + kBadge + "--tap 1150:Canvas/VIP/Window/Page/Daily/ButtonClaim", "shop-vip-daily.txt");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await VipAcceptDailyReward"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: VipAcceptDailyReward"), std::string::npos) << "one claim: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top ExpeditionLootCollector"), std::string::npos) << last;
}

// The shards of hero 106 in VIP 5's level-up reward open that hero's card on a tap.
TEST(VipScreenTest, AHeroShardRewardsTapOpensTheHerosCard) {
  const ClientRun run =
      RunVip("--frames 1400 " + kBadge + "--tap 1150:Canvas/VIP/Window/Page/Upgrade/Content/Reward_2/Tap");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top PawnHandbookDetail (UISystemPawnHandbookDetail)"), std::string::npos) << last;
  EXPECT_NE(last.find("芬娜"), std::string::npos) << "the card of hero 106: " << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace vip_screen_tests
