// The gold purchase popup drawn by the client against the scripted server, opened from
// the resource panel's gold button: the store's six packs from the server's
// configuration (shop-gold-purchase.txt), the 300 pack bought once and so without its
// first-time badge, the gold shop's catalogue giving each pack its price and VIP points,
// and the points still missing for the next VIP level. Without a payment script the
// desktop has no payment class: a tap on a pack says so.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace gold_purchase_popup_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(GoldPurchasePopupScreenTest, TheGoldButtonOpensThePacksAndMatchesItsGolden) {
  TempFolder folder("gold-purchase-picture");
  const std::string picture = folder / "gold_purchase.png";
  const std::string packs = "Canvas/PurchaseGoldPopup/Window/Packs/";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1500 --dump-screens --tap 900:Canvas/SystemTray/ButtonLayout/ButtonSummon --tap "
                    "1050:Canvas/Dashboard/ResourcePanel/Money_1 --screenshot '" +
                    picture + "' --when-settled Canvas/PurchaseGoldPopup",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-gold-purchase.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // A pack is a button named by its first text shown: the doubling badge of a first
  // purchase, else (the 300 pack, bought once) the catalogue's VIP points.
  EXPECT_NE(last.find("button Window/Packs/Pack_5 \"雙倍\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/Packs/Pack_1 \"+300 VIP點數\" interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "gold_purchase");
}

TEST(GoldPurchasePopupScreenTest, APackOnADesktopWithoutPaymentSaysSo) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1400 --dump-screens --tap 900:Canvas/Dashboard/ResourcePanel/Money_1 --tap "
                    "1150:Canvas/PurchaseGoldPopup/Window/Packs/Pack_0",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-gold-purchase.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("此裝置無法儲值。"), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace gold_purchase_popup_screen_tests
