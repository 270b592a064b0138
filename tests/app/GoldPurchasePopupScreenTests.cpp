// The gold purchase popup drawn by the client against the scripted server, opened from
// the resource panel's gold button: the store's six packs from the server's
// configuration (shop-gold-purchase.txt), the 980 pack bought before and so without its
// first-time badge, and the points still missing for the next VIP level.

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
  EXPECT_NE(last.find("Pack_5/Desc"), std::string::npos) << last;
  EXPECT_NE(last.find("x6,480"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "gold_purchase");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace gold_purchase_popup_screen_tests
