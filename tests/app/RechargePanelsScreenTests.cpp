// The month card and growth plan panels of the recharge offers hub drawn by the client
// against the scripted server, reached as a player reaches them: the resource panel's
// recharge button opens the hub, then the panel's tab, with Ann's cards and plans of
// shop-recharge-panels.txt:
// the month card waits to be received today, the royal card is half way to its points;
// the bought level plan has its level 10 reward claimed and levels 20 and 30 waiting.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace recharge_panels_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

ClientRun ShowPanel(const std::string& tab, const std::string& picture) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                       "--frames 1400 --tap 800:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand --tap "
                       "900:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/NewEventsRecharge "
                       "--tap 1100:Canvas/NewEventsRecharge/Window/Tabs/" +
                       tab + " --screenshot '" + picture + "' --at-frame 1350",
                   ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-recharge-panels.txt"}));
}

TEST(RechargePanelsScreenTest, TheMonthCardPanelShowsOneActiveAndOneInactiveCardAndMatchesItsGolden) {
  TempFolder folder("recharge-month-card-picture");
  const std::string picture = folder / "recharge_month_card.png";
  const ClientRun run = ShowPanel("Tab_3", picture);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "recharge_month_card");
}

TEST(RechargePanelsScreenTest, TheGrowthPlanPanelListsTheLevelPlanWithTheClaimedRowLastAndMatchesItsGolden) {
  TempFolder folder("recharge-growth-plan-picture");
  const std::string picture = folder / "recharge_growth_plan.png";
  const ClientRun run = ShowPanel("Tab_4", picture);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "recharge_growth_plan");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace recharge_panels_screen_tests
