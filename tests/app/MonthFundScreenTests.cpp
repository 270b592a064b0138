// The month fund screen drawn by the client against the scripted server, reached as a
// player reaches it: from the dashboard's month fund button, with a fund bought four days
// and an hour before the login and three days claimed (shop-month-fund.txt). A claim
// (shop-month-fund-claim.txt) sends the fund type; the answer's rows are shown as loot,
// the two days' gold as one amount.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace month_fund_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap "
    "900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/MonthFund ";
const std::string kDays = "Canvas/MonthFund/Window/Days/Content/";

TEST(MonthFundScreenTest, TheDashboardOpensTheFundWithTwoOpenDaysAndMatchesItsGolden) {
  TempFolder folder("month-fund-picture");
  const std::string picture = folder / "month_fund.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1300 --dump-screens " +
          kOpen + "--screenshot '" + picture + "' --when-settled Canvas/MonthFund",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-month-fund.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("button Window/ButtonClaim \"領取\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Day_1_5/Day \"第5天\""), std::string::npos) << last;
  EXPECT_NE(last.find("Tab_1 \"月基金\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Tip \"月基金：已購買\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "month_fund");
}

TEST(MonthFundScreenTest, AClaimSendsTheFundTypeAndShowsThePaidRowsAsLoot) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1500 --dump-screens " + kOpen + "--tap 1150:Canvas/MonthFund/Window/ButtonClaim",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-month-fund.txt",
                                       kTranscripts + "shop-month-fund-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MonthFundReceive fundType=1"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(run.out.find("left unanswered: MonthFundReceive"), std::string::npos) << "one claim: " << run.out;
  EXPECT_NE(last.find("top ExpeditionLootCollector"), std::string::npos) << last;
  const std::string loot = last.substr(last.find("top ExpeditionLootCollector"));
  EXPECT_NE(loot.find("\"100\""), std::string::npos) << loot;
  EXPECT_EQ(loot.find("\"50\""), std::string::npos) << loot;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace month_fund_screen_tests
