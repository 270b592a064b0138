// The month-card task screen drawn by the client against the scripted server, reached as a
// player reaches it: from the castle's month-card task button, with the login task
// received, the campaign task open, the month card task ready and the final task
// unfinished (shop-month-card-task.txt). A claim (shop-month-card-task-claim.txt) sends
// the task id; the granted reward is shown as loot.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace month_card_task_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen = "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/MiddleRightGroup/MonthCardTask ";
const std::string kTasks = "Canvas/MonthCardTask/Window/Tasks/";

TEST(MonthCardTaskScreenTest, TheCastleOpensTheTasksInTheirStatesAndMatchesItsGolden) {
  TempFolder folder("month-card-task-picture");
  const std::string picture = folder / "month_card_task.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1300 --dump-screens " +
          kOpen + "--screenshot '" + picture + "' --when-settled Canvas/MonthCardTask",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-month-card-task.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("button Window/Tasks/Task3/Button \"領取\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/Tasks/Task2/Button \"前往\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Tasks/Task4/Button \"未完成\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "month_card_task");
}

TEST(MonthCardTaskScreenTest, AClaimSendsTheTaskAndShowsTheGrantedRewardAsLoot) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1500 --dump-screens " + kOpen + "--tap 1150:" + kTasks + "Task3/Button",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-month-card-task.txt",
                                       kTranscripts + "shop-month-card-task-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MonthCardTaskReceive taskId=3"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MonthCardTaskReceive"), std::string::npos) << "one claim: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top ExpeditionLootCollector"), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace month_card_task_screen_tests
