// The summon shop drawn by the client against the scripted server, reached as a player
// reaches it: from the summon screen's shop button and by the go-to action MerchantSummon,
// after login.txt and shop-summon.txt (a renewal time long past). The shop asks for one
// renewal before its first draw; buying a shard (shop-summon-trade.txt) sends the kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace summon_shop_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kToShop =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap 1050:Canvas/Summon/ButtonRoot/ButtonShop ";

ClientRun RunShop(const std::string& options, const std::vector<std::string>& transcripts) {
  std::vector<std::string> paths;
  for (const std::string& name : transcripts) paths.push_back(kTranscripts + name);
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(paths));
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(SummonShopScreenTest, FromTheSummonScreenThePastRenewalIsAskedForOnceAndTheShopMatchesItsGolden) {
  TempFolder folder("summon-shop-picture");
  const std::string picture = folder / "summon_shop.png";
  const ClientRun run =
      RunShop("--frames 1600 " + kToShop + "--screenshot '" + picture + "' --when-settled Canvas/MerchantSummonShop",
              {"login.txt", "shop-summon.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(Count(run.out, ": await MerchantSimpleRefresh merchant=0 manually=0"), 1u) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "summon_shop");
}

TEST(SummonShopScreenTest, TheGotoActionOpensTheShopOverTheSummonScreenAndATradeSendsTheKind) {
  const std::string goods = "Canvas/MerchantSummonShop/Window/Rows/Row0/Layout/Goods_3";
  const ClientRun run = RunShop("--frames 1500 --dump-screens --show-dialog 900:action-15 --tap 1150:" + goods +
                                    "/ButtonTrade --tap '1250:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                                {"login.txt", "shop-summon.txt", "shop-summon-trade.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MerchantTradeSimple merchant=0 kind=3"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MerchantTradeSimple"), std::string::npos) << "one trade: " << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MerchantSimpleRefresh"), std::string::npos) << "one renewal: " << run.out;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // The shop over the summon screen, the purchase's notice over the shop.
  EXPECT_NE(last.find("open 1: Summon (UISystemSummon)\nopen 2: MerchantSummonShop (UISystemMerchantSimple)"),
            std::string::npos)
      << last;
  EXPECT_NE(last.find("text Window/TextField \"購買成功。\""), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace summon_shop_screen_tests
