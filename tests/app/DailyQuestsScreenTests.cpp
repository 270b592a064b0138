// The daily quests screen drawn by the client against the scripted server, reached as a
// player reaches it: from the resource panel's daily-quests button, with the campaign quest
// finished and waiting, the forging quest claimed, two under way and the chest at one of
// four (account-daily-quests.txt). A claim (account-daily-quests-claim.txt) sends the
// quest's kind; the claimed row stays where it was, done.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace daily_quests_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen = "--tap 900:Canvas/Dashboard/ResourcePanel/Bonus/DailyQuests ";
const std::string kRows = "Window/Quests/Scroll/Viewport/Content/";

TEST(DailyQuestsScreenTest, TheResourcePanelOpensTheQuestsInTheirOrderAndMatchesItsGolden) {
  TempFolder folder("daily-quests-picture");
  const std::string picture = folder / "daily_quests.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1300 --dump-screens " +
          kOpen + "--screenshot '" + picture + "' --when-settled Canvas/DailyQuests",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "account-daily-quests.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("button " + kRows + "Quest_1001/ButtonAccept \"領取\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("button " + kRows + "Quest_1002/ButtonGoto \"前往\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Chest/Description \"完成每日任務即可開啟寶箱。(1 / 4)\""), std::string::npos)
      << last;
  ExpectPictureMatchesGolden(picture, "daily_quests");
}

TEST(DailyQuestsScreenTest, AClaimSendsTheQuestAndTheRowStaysInPlaceDone) {
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1500 --dump-screens " +
          kOpen + "--tap 1150:Canvas/DailyQuests/" + kRows + "Quest_1001/ButtonAccept",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "account-daily-quests.txt",
                             kTranscripts + "account-daily-quests-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await EventDailyQuestAccept kind=1001"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: EventDailyQuestAccept"), std::string::npos) << "one claim: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find(kRows + "Quest_1001/Done"), std::string::npos) << last;
  EXPECT_NE(last.find("text Window/Chest/Description \"完成每日任務即可開啟寶箱。(2 / 4)\""), std::string::npos)
      << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace daily_quests_screen_tests
