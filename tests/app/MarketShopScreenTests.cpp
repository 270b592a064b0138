// The market shop drawn by the client against the scripted server, reached as a player
// reaches it: from the castle's misc options, with the counts of a period that has ended.
// Its first tick asks for the purchase counts once (shop-market.txt answers), the shop
// redraws half a second after the answer and the countdown runs to the server's next
// refresh. A purchase (shop-market-buy.txt) sends the goods' shop type, kind and price.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace market_shop_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(MarketShopScreenTest, TheMarketShopLoadsItsCountsOnceFromTheMiscOptionsAndMatchesItsGolden) {
  TempFolder folder("market-shop-picture");
  const std::string picture = folder / "market_shop.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1600 --dump-screens --show-dialog 900:misc-options --tap "
                    "1100:Canvas/MiscOptions/Right/Plate/Marketshop"
                    " --screenshot '" +
                    picture + "' --when-settled Canvas/MerchantMarketshop",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-market.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MarketshopLoad"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  // One load: the answer's refresh time lies ahead.
  const auto first = run.out.find(": await MarketshopLoad");
  EXPECT_EQ(run.out.find(": await MarketshopLoad", first + 1), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Goods_0/Limit/Value \"剩餘：3/5\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "market_shop");
}

TEST(MarketShopScreenTest, APurchaseSendsTheGoodsKindAndPriceAndTheReplyRedrawsWhatIsLeft) {
  const std::string content = "Canvas/MerchantMarketshop/Window/ScrollView/viewport/Content";
  // The confirmation's OK, then the notice's.
  const std::string ok = "Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK";
  const ClientRun run = RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                                      "--frames 1700 --dump-screens --show-dialog 900:misc-options --tap "
                                      "1100:Canvas/MiscOptions/Right/Plate/Marketshop"
                                      " --tap 1300:" +
                                      content + "/Goods_0/ButtonTrade --tap '1450:" + ok + "' --tap '1600:" + ok + "'",
                                  ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-market.txt",
                                                         kTranscripts + "shop-market-buy.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MarketshopBuy shopType=0 itemKind=1 price=100"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MarketshopBuy"), std::string::npos) << "one purchase: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Goods_0/Limit/Value \"剩餘：2/5\""), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace market_shop_screen_tests
