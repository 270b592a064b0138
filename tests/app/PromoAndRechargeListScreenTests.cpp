// The classic recharge list and the promotion bundle screen drawn by the client against
// the scripted server. The list opens from the dashboard's bundles button in the
// community menu with its periodical and disparity entries; the promotion screen
// (whose entry the list keeps hidden) opens through the developer dialog with Ann's
// Starter Pack bought (login.txt) and 1200 gold (shop-promo.txt). Buying the Scholar's
// Crate (shop-promo-buy.txt) sends its kind, and the server's answer turns its entry
// unusable.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace promo_and_recharge_list_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
// Taps address widgets from the Canvas root, while the dumps name them relative to their screen.
// The same entry is therefore tapped as this prefix plus Bundle_4 but looked up below as
// Content/Bundle_4.
const std::string kPromoList = "Canvas/EventPromoBundle/Window/Scroll/Viewport/Content/";

TEST(PromoAndRechargeListScreenTest, TheDashboardOpensTheClassicListAndItMatchesItsGolden) {
  TempFolder folder("events-recharge-picture");
  const std::string picture = folder / "events_recharge.png";
  // The community menu is expanded at frame 800, a hundred frames before the tap on the button
  // inside its scroll.
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
          "--frames 1300 --dump-screens --tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap "
          "900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/EventsRecharge --screenshot '" +
          picture + "' --when-settled Canvas/EventsRecharge",
      ScriptedServerCommand({kTranscripts + "login.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  // Dumps are keyed by frame in ascending order, so rbegin is the latest one. The text is copied
  // because the map is a temporary that is gone after this statement; a reference into it would
  // dangle.
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("button Window/Scroll/Viewport/Content/Entry5 \"週期禮包\" interactable"), std::string::npos)
      << last;
  EXPECT_NE(last.find("button Window/Scroll/Viewport/Content/Entry6 \"超值禮包\" interactable"), std::string::npos)
      << last;
  // These two are checked for presence only: neither the caption nor whether the entry can be
  // tapped matters here.
  for (const char* entry : {"Entry4", "Entry7"})
    EXPECT_NE(last.find(std::string("button Window/Scroll/Viewport/Content/") + entry), std::string::npos)
        << entry << " is listed: " << last;
  ExpectPictureMatchesGolden(picture, "events_recharge");
}

TEST(PromoAndRechargeListScreenTest, ThePromotionScreenListsTheUnboughtBundlesFirstAndMatchesItsGolden) {
  TempFolder folder("promo-bundle-picture");
  const std::string picture = folder / "promo_bundle.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                                      "--frames 1300 --dump-screens --show-dialog 900:promo-bundle --screenshot '" +
                                      picture + "' --when-settled Canvas/EventPromoBundle",
                                  ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-promo.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // Each find gives an offset into the dump, so comparing offsets compares listing order. The
  // state follows the caption's closing quote directly, so a search for interactable cannot match
  // an entry dumped as not interactable.
  const std::size_t two = last.find("Content/Bundle_2 \"銀幣寶箱\" interactable");
  const std::size_t four = last.find("Content/Bundle_4 \"學者寶箱\" interactable");
  const std::size_t five = last.find("Content/Bundle_5 \"訓練補給\" interactable");
  const std::size_t one = last.find("Content/Bundle_1 \"新手禮包\" not interactable");
  // Checking this one offset is enough. npos is the largest size_t, so if bundle 2, 4 or 5 were
  // absent, its own "less than" comparison in the chain below would fail. Only a missing last
  // entry could slip through, as any found offset is less than npos.
  ASSERT_NE(one, std::string::npos) << last;
  EXPECT_TRUE(two < four && four < five && five < one) << last;
  EXPECT_EQ(last.find("Bundle_3"), std::string::npos) << "bundle 3 is not on sale yet: " << last;
  ExpectPictureMatchesGolden(picture, "promo_bundle");
}

TEST(PromoAndRechargeListScreenTest, APurchaseSendsTheKindAndTheAnswerTurnsTheEntryUnusable) {
  // The steps build on each other: the dialog opens at 900, the entry is tapped at 1100 and the
  // popup's OK at 1200, which leaves 250 frames for the answer to reach the screen before the last
  // dump. The second tap is quoted because the shell would otherwise interpret the parentheses in
  // its path.
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1450 --dump-screens --show-dialog 900:promo-bundle --tap 1100:" + kPromoList +
                    "Bundle_4 --tap '1200:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-promo.txt",
                                       kTranscripts + "shop-promo-buy.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await BundlePurchase kind=4"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: BundlePurchase"), std::string::npos) << "one purchase: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  // Bundle 5 serves as the control: it must stay interactable, which shows that the answer
  // disabled the bought entry and not the whole list.
  EXPECT_NE(last.find("Content/Bundle_4 \"學者寶箱\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Content/Bundle_5 \"訓練補給\" interactable"), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace promo_and_recharge_list_screen_tests
