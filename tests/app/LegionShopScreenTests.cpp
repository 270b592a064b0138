// The Legion shop drawn by the client against the scripted server's Legion season
// (data/transcripts/legion.txt, then legion-shop.txt), reached as a player reaches it:
// the hub's adventure tab opens the mode selection, whose Legion button opens the Legion
// entrance, whose shop button opens the shop. Its first state (the login's stock, current
// for six hours) matches its golden without asking for a stock; a stock whose restock
// time has passed is replaced on opening (135 with merchant 3, not manual) and a trade of
// the first slot sends 136 with it, the coins and the count bought redrawn on the reply.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace legion_shop_screen_tests {

const std::string kLegion = GAME_SOURCE_DIR "/data/transcripts/legion.txt";
const std::string kShop = GAME_SOURCE_DIR "/data/transcripts/legion-shop.txt";
const std::string kToTheShop =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonLegion/Button "
    "--tap 1100:Canvas/LegionEntrance/ShopButton ";

ClientRun RunShop(const std::string& options, const std::vector<std::string>& transcripts) {
  // The frame clock: the restock countdown reads the same on a slow machine.
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --frame-clock --size 640x360 " + kLoginTap +
                       kToTheShop + options,
                   ScriptedServerCommand(transcripts));
}

TEST(LegionShopScreenTest, TheShopFromTheEntranceFirstStateMatchesItsGolden) {
  TempFolder folder("legion-shop-picture");
  const std::string picture = folder / "legion-shop.png";
  const ClientRun run =
      RunShop("--frames 1500 --screenshot '" + picture + "' --when-settled Canvas/LegionShop", {kLegion});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemLegionShop"), std::string::npos) << run.log;
  // The login's stock is current: nothing is asked for.
  EXPECT_EQ(run.out.find("MerchantRefresh"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "legion_shop");
}

TEST(LegionShopScreenTest, AStaleStockIsReplacedOnOpeningAndATradeRedrawsCoinsAndCount) {
  const std::string slot0 = "Canvas/LegionShop/Window/ScrollView/viewport/Content/Store_0";
  const ClientRun run = RunShop("--frames 1600 --dump-screens --tap 1300:" + slot0 +
                                    "/ButtonTrade --tap '1360:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                                {kLegion, kShop});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(
      InOrder(run.out, {": await MerchantRefresh merchant=3 manually=0", ": await MerchantTrade merchant=3 index=0"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MerchantRefresh"), std::string::npos) << "one restock: " << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MerchantTrade"), std::string::npos) << "one trade: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text Window/LegionCoinRoot/LegionCoin \"740\""), std::string::npos) << last;
  EXPECT_NE(last.find("Store_0/LimitCount/Value \"已購 1/3\""), std::string::npos) << last;
  EXPECT_NE(last.find("Store_8/Name"), std::string::npos) << "the new stock's nine goods: " << last;
}

}  // namespace legion_shop_screen_tests
