// The quest chain drawn by the client against the scripted server's quests
// (data/transcripts/questchain.txt), reached as a player reaches it: the castle's
// achievement button. Its first state against its golden, with the chains' current steps
// in the quest order (the claimable one first) and their progress capped; the claim of a
// finished step, after whose quest update and reply the chain's next step is listed and
// the rewards popup shows; an unfinished step's go-to closing the screen.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ClientRunSupport.h"

namespace quest_chain_screen_tests {

const std::string kQuestChain = GAME_SOURCE_DIR "/data/transcripts/questchain.txt";
const std::string kToTheScreen = "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/RightGroup/ButtonAchievement ";
const std::string kFirstEntry = "Canvas/QuestChain/Window/Scroll/Viewport/Layout/QuestContainer/";

ClientRun RunQuestChain(const std::string& options) {
  return RunClient("--await-network --random-seed 3 --size 640x360 " + kLoginTap + kToTheScreen + options,
                   ScriptedServerCommand(kQuestChain));
}

// The dump's entries in order: each description followed by its progress text.
TEST(QuestChainScreenTest, TheScreenFromTheAchievementButtonFirstStateMatchesItsGolden) {
  TempFolder folder("quest-chain-picture");
  const std::string picture = folder / "quest_chain.png";
  const ClientRun run =
      RunQuestChain("--frames 1100 --dump-screens --screenshot '" + picture + "' --when-settled Canvas/QuestChain");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemQuestChain"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& dump = dumps.rbegin()->second;
  // Each entry's description, progress and button, entries in the quest order.
  EXPECT_TRUE(InOrder(
      dump, {"\ntop QuestChain", "QuestContainer/Caption/Desc \"進行10場戰役戰鬥。\"",
             "QuestContainer/Progress/Value \"(10/10)\"", "QuestContainer/ButtonOperate \"領取\" interactable",
             "QuestContainer/Caption/Desc \"召喚英雄10次。\"", "QuestContainer/Progress/Value \"(3/10)\"",
             "QuestContainer/ButtonOperate \"前往\" interactable", "QuestContainer/Caption/Desc \"修改一次暱稱。\"",
             "QuestContainer/Progress/Value \"(0/1)\"", "QuestContainer/ButtonInProgress \"進行中\""}))
      << dump;
  EXPECT_EQ(dump.find("Layout/Template/"), std::string::npos) << "the template stays hidden: " << dump;
  ExpectPictureMatchesGolden(picture, "quest_chain");
}

// The claim sends 3034 with the quest; once the quest update reports it rewarded and the
// reply comes, chain 2's next step (2102) is listed and the rewards popup shows. The first
// entry is then the summons' step, whose go-to opens the summon and closes the screen.
TEST(QuestChainScreenTest, AClaimAdvancesTheChainAndAGoToClosesTheScreen) {
  const ClientRun run = RunQuestChain("--frames 1600 --dump-screens --tap 1000:" + kFirstEntry + "ButtonOperate" +
                                      " --tap 1300:" + kFirstEntry + "ButtonOperate");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(run.out, {": await QuestChainAcceptReward kind=2101\n", ": QuestChainAcceptReward kind=2101\n",
                                "the transcript is done"}));
  const std::map<int, std::string> dumps = Dumps(run.out);
  bool advanced = false;
  bool popup = false;
  for (const auto& [frame, dump] : dumps) {
    if (frame > 1300) break;
    advanced = advanced || (dump.find("Caption/Desc \"進行30場戰役戰鬥。\"") != std::string::npos &&
                            dump.find("Progress/Value \"(14/30)\"") != std::string::npos &&
                            dump.find("進行10場戰役戰鬥") == std::string::npos);
    popup = popup || dump.find("RewardReceive") != std::string::npos;
  }
  EXPECT_TRUE(advanced) << "chain 2 shows its second step: " << run.out;
  EXPECT_TRUE(popup) << "the rewards popup shows: " << run.out;
  EXPECT_NE(run.log.find("opening UISystemSummon"), std::string::npos) << run.log;
  EXPECT_EQ(dumps.rbegin()->second.find("\ntop QuestChain"), std::string::npos) << dumps.rbegin()->second;
}

}  // namespace quest_chain_screen_tests
