// The currency merchants and the Xeno event shop drawn by the client against the scripted
// server, reached as a player reaches them. The black market opens from its go-to action
// over the castle with the expired stock of shop-merchant.txt: shown as it is, with a
// free restock, and no stock asked for; buying its fifth goods (shop-merchant-trade.txt)
// sends 136 for slot 4 and draws the slot sold. The Arena merchant asks for its first
// stock (shop-merchant-arena.txt); the Xarena merchant opens from the Xarena entrance
// (shop-merchant-xarena.txt); the Xeno shop from the Xeno screen's trade button
// (shop-xeno.txt).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace shop_merchant_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kAdventure = "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure ";
const std::string kModes = "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/";

ClientRun RunShop(const std::string& options, const std::vector<std::string>& transcripts) {
  std::vector<std::string> paths;
  for (const std::string& name : transcripts) paths.push_back(kTranscripts + name);
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(paths));
}

// Opens the screen, takes its picture once it has settled and holds it to its golden.
void ExpectFirstState(const std::string& golden, const std::string& options, const std::string& screen,
                      const std::vector<std::string>& transcripts, const char* absentRequest) {
  TempFolder folder(golden + "-picture");
  const std::string picture = folder / (golden + ".png");
  const ClientRun run =
      RunShop("--frames 1600 " + options + " --screenshot '" + picture + "' --when-settled " + screen, transcripts);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  if (absentRequest) {
    EXPECT_EQ(run.out.find(absentRequest), std::string::npos) << run.out;
  }
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, golden);
}

TEST(ShopMerchantScreenTest, TheBlackMarketWithAnExpiredStockOffersAFreeRestockAndMatchesItsGolden) {
  ExpectFirstState("merchant_black_market", "--show-dialog 900:action-6", "Canvas/MerchantBlackMarket",
                   {"login.txt", "shop-merchant.txt"}, "MerchantRefresh");
}

TEST(ShopMerchantScreenTest, TheArenaMerchantAsksForItsFirstStockAndMatchesItsGolden) {
  ExpectFirstState("merchant_arena", "--show-dialog 900:action-7", "Canvas/MerchantArena",
                   {"login.txt", "shop-merchant-arena.txt"}, nullptr);
}

TEST(ShopMerchantScreenTest, TheXarenaMerchantFromTheEntranceMatchesItsGolden) {
  ExpectFirstState("merchant_xarena",
                   kAdventure + kModes + "ButtonXarena/Button --tap 1200:Canvas/Xarena/Entrance/ButtonStore",
                   "Canvas/MerchantXarena", {"xarena.txt", "shop-merchant-xarena.txt"}, nullptr);
}

TEST(ShopMerchantScreenTest, TheXenoShopFromTheXenoScreenMatchesItsGolden) {
  ExpectFirstState("xeno_shop", kAdventure + kModes + "ButtonXeno/Button --tap 1200:Canvas/Xeno/ButtonTrade",
                   "Canvas/MerchantXenoShop", {"xeno.txt", "shop-xeno.txt"}, nullptr);
}

TEST(ShopMerchantScreenTest, BuyingTheFifthGoodsSendsSlotFourAndDrawsItSold) {
  const std::string goods = "Canvas/MerchantBlackMarket/Window/ScrollView/viewport/Content/Store_4";
  const ClientRun run = RunShop("--frames 1600 --dump-screens --show-dialog 900:action-6 --tap 1100:" + goods +
                                    "/ButtonTrade --tap '1200:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                                {"login.txt", "shop-merchant.txt", "shop-merchant-trade.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MerchantTrade merchant=0 index=4"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MerchantTrade"), std::string::npos) << "one trade: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text Window/Currency1/Value \"700\""), std::string::npos) << last;
  EXPECT_NE(last.find("Store_4/SoldMask"), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace shop_merchant_screen_tests
