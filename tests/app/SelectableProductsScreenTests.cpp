// The recharge hub's selectable products panel and the chooser it opens, drawn by the
// client against the scripted server, reached as a player reaches them: the resource
// panel's recharge button opens the hub, then its selectable products tab.
// shop-selectable.txt offers Ann three products: the
// weekly gift taken already, the weekly hero chest with its bonus slot empty and the
// monthly arsenal. shop-selectable-choose.txt takes the stored choice (5021),
// shop-selectable-claim.txt the claim of the free chest (5023) and answers with the
// chest taken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace selectable_products_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kPanel = "Canvas/NewEventsRecharge/Window/Content/SelectableProducts";
const std::string kOpen =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap "
    "900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/NewEventsRecharge --tap "
    "1000:Canvas/NewEventsRecharge/Window/Tabs/Tab_6 ";
const std::string kChest = kPanel + "/Products/Viewport/Layout/Product-3";

TEST(SelectableProductsScreenTest, ThePanelListsTheWeeklyProductsAndMatchesItsGolden) {
  TempFolder folder("selectable-products-picture");
  const std::string picture = folder / "selectable_products.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1400 --dump-screens " + kOpen + "--screenshot '" + picture + "' --at-frame 1350",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-selectable.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not found"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "selectable_products");
}

TEST(SelectableProductsScreenTest, TheChooserStoresTheChoiceAndTheFreeChestIsClaimedAndSoldOut) {
  TempFolder folder("selectable-product-picture");
  const std::string picture = folder / "selectable_product.png";
  const std::string chooser = "Canvas/SelectableProduct/Window";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1800 --dump-screens " +
          kOpen + "--tap 1100:" + kChest + "/ButtonAction --screenshot '" + picture +
          "' --when-settled Canvas/SelectableProduct --tap 1250:" + chooser +
          "/Choices/Viewport/Layout/Choice-302 --tap 1400:" + chooser + "/Buttons/ButtonOK --tap 1550:" + kChest +
          "/ButtonAction",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-selectable.txt",
                             kTranscripts + "shop-selectable-choose.txt", kTranscripts + "shop-selectable-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("await SelectableProductItemSet kind=3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("await SelectableProductPurchase value=3"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: SelectableProductPurchase"), std::string::npos) << "one claim: " << run.out;
  EXPECT_EQ(run.out.find("left unanswered: SelectableProductItemSet"), std::string::npos) << "one store: " << run.out;
  ExpectPictureMatchesGolden(picture, "selectable_product");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace selectable_products_screen_tests
