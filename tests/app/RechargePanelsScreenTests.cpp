// The month card and growth plan panels of the recharge offers hub drawn by the client
// against the scripted server, each on its own through the developer dialog, in a
// content area of the hub's size, with Ann's cards and plans of shop-recharge-panels.txt:
// the month card waits to be received today, the royal card is half way to its points;
// the bought level plan has its level 10 reward claimed and levels 20 and 30 waiting.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace recharge_panels_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

ClientRun ShowPanel(const std::string& kind, const std::string& host, const std::string& picture) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                       "--frames 1300 --show-dialog 900:" + kind + " --screenshot '" + picture +
                       "' --when-settled Canvas/" + host,
                   ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-recharge-panels.txt"}));
}

TEST(RechargePanelsScreenTest, TheMonthCardPanelShowsOneActiveAndOneInactiveCardAndMatchesItsGolden) {
  TempFolder folder("recharge-month-card-picture");
  const std::string picture = folder / "recharge_month_card.png";
  const ClientRun run = ShowPanel("recharge-month-card", "DeveloperMonthCard", picture);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "recharge_month_card");
}

TEST(RechargePanelsScreenTest, TheGrowthPlanPanelListsTheLevelPlanWithTheClaimedRowLastAndMatchesItsGolden) {
  TempFolder folder("recharge-growth-plan-picture");
  const std::string picture = folder / "recharge_growth_plan.png";
  const ClientRun run = ShowPanel("recharge-growth-plan", "DeveloperGrowthPlan", picture);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "recharge_growth_plan");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace recharge_panels_screen_tests
