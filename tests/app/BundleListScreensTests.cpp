// The bundle lists drawn by the client against the scripted server, each opened alone by
// its developer dialog, after login.txt and shop-bundle-lists.txt: today's free daily gift
// still to take, the monthly bundle bought last month, the value pack bought for good, and
// the catalogue's prices of the paid bundles on their buttons.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace bundle_list_screens_tests {

#ifdef GAME_DEVELOPER_BUILD

// Keeps its trailing slash, because file names are appended to it directly.
const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

// The dialog option and the canvas node have separate names: dialog is what frame 900 opens,
// screen the node under Canvas that must settle before the picture is taken. Both go into the
// command line unquoted, so neither may hold a space; only the picture's path is quoted. The run
// ends at frame 1300, which leaves 400 frames to open, load and settle.
ClientRun OpenAndPicture(const std::string& dialog, const std::string& screen, const std::string& picture) {
  // The frame clock: the countdowns shown read the same on a slow machine.
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --frame-clock --size 640x360 " + kLoginTap +
                       "--frames 1300 --dump-screens --show-dialog 900:" + dialog + " --screenshot '" + picture +
                       "' --when-settled Canvas/" + screen,
                   ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-bundle-lists.txt"}));
}

TEST(BundleListScreensTest, ThePeriodicalBundlesOpenOnTheDailyPageAndMatchTheirGolden) {
  TempFolder folder("periodical-bundle-picture");
  const std::string picture = folder / "periodical_bundle.png";
  const ClientRun run = OpenAndPicture("periodical-bundle", "PurchasePeriodicalBundle", picture);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  // The highest-keyed dump is the screen's final state; earlier dumps may precede the server's
  // answers.
  const std::string last = Dumps(run.out).rbegin()->second;
  // "免費" means free: the gift's button carries this word where a paid bundle has its price. The
  // slash after Bundle_1 keeps an entry such as Bundle_10 from matching.
  EXPECT_NE(last.find("Bundle_1/ButtonPurchase \"免費\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Bundle_1/Left \"剩餘：1\""), std::string::npos) << last;
  EXPECT_NE(last.find("Bundle_2/ButtonPurchase \"US$0.99\" interactable"), std::string::npos) << last;
  // Reads "resets in 14 hours 39 minutes", an exact text that holds only while the run uses the
  // frame clock.
  EXPECT_NE(last.find("Page_0/NextReset \"14小時39分後重置\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "periodical_bundle");
}

TEST(BundleListScreensTest, TheMonthlyBundleBoughtLastMonthIsOnSaleAndMatchesItsGolden) {
  TempFolder folder("monthly-bundle-picture");
  const std::string picture = folder / "monthly_bundle.png";
  const ClientRun run = OpenAndPicture("monthly-bundle", "PurchaseMonthlyBundle", picture);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Entry_0/Title \"金幣召喚禮包\""), std::string::npos) << last;
  EXPECT_NE(last.find("Entry_0/ButtonPurchase \"US$4.99\" interactable"), std::string::npos) << last;
  // A search for the path's beginning, so the mask itself and anything beneath it would fail the
  // test.
  EXPECT_EQ(last.find("Entry_0/Mask"), std::string::npos) << "on sale again: " << last;
  ExpectPictureMatchesGolden(picture, "monthly_bundle");
}

TEST(BundleListScreensTest, TheDisparityBundlesShowTheHeroPackSoldAndMatchTheirGolden) {
  TempFolder folder("disparity-bundle-picture");
  const std::string picture = folder / "disparity_bundle.png";
  const ClientRun run = OpenAndPicture("disparity-bundle", "PurchaseDisparityBundle", picture);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // "已售罄" means sold out.
  EXPECT_NE(last.find("Entry_1/Mask/Stamp/Label \"已售罄\""), std::string::npos) << last;
  // No closing text follows the path, so a button with any label, interactable or not, counts as
  // present.
  EXPECT_EQ(last.find("Entry_1/ButtonPurchase"), std::string::npos) << "the sold pack has no button: " << last;
  // The unsold neighbour keeps its price and button, which shows that the sold state is applied
  // per entry and not to the whole list.
  EXPECT_NE(last.find("Entry_0/ButtonPurchase \"US$0.99\" interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "disparity_bundle");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace bundle_list_screens_tests
