// The account milestone screen drawn by the client against the scripted server's account
// (data/transcripts/milestone.txt), reached as a player reaches it: the dashboard's
// account button, then the profile's milestone button. Its first state against its
// golden, with the quests in the quest order and the bar counting the optional quest; the
// daily claim, after whose reply the claim button gives way to the claimed mark.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ClientRunSupport.h"

namespace milestone_run_tests {

const std::string kMilestone = GAME_SOURCE_DIR "/data/transcripts/milestone.txt";
const std::string kToTheScreen =
    "--tap 900:Canvas/Dashboard/Account --tap 1050:Canvas/Character/Window/ButtonMilestone ";
const std::string kWindow = "Canvas/Milestone/Main/Window/";

ClientRun RunMilestone(const std::string& options) {
  return RunClient("--await-network --random-seed 3 --size 640x360 " + kLoginTap + kToTheScreen + options,
                   ScriptedServerCommand(kMilestone));
}

TEST(MilestoneRunTest, TheScreenFromTheProfileFirstStateMatchesItsGolden) {
  TempFolder folder("milestone-picture");
  const std::string picture = folder / "milestone.png";
  const ClientRun run =
      RunMilestone("--frames 1400 --dump-screens --screenshot '" + picture + "' --when-settled Canvas/Milestone");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemMilestone"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& dump = dumps.rbegin()->second;
  EXPECT_TRUE(InOrder(dump, {"\ntop Milestone", "Window/Title \"當前里程碑\"", "Current/Name \"冒險者\"",
                             "Progress/Value \"1/3\"", "Quest_2003/Caption/Desc \"將一位英雄提升到20級。\"",
                             "Quest_2003/Progress/Value \"(20/20)\"", "Quest_2002/Caption/Desc \"召喚10位英雄。\""}))
      << dump;
  EXPECT_EQ(dump.find("Layout/Template/"), std::string::npos) << "the template stays hidden: " << dump;
  ExpectPictureMatchesGolden(picture, "milestone");
}

TEST(MilestoneRunTest, TheDailyClaimShowsItsRewardsAndTheClaimedMark) {
  const ClientRun run = RunMilestone("--frames 1700 --dump-screens --tap 1300:" + kWindow + "Daily/ButtonClaim");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(run.out, {": await MilestoneDailyRewardRedeem\n", "the transcript is done"})) << run.out;
  const std::map<int, std::string> dumps = Dumps(run.out);
  bool popup = false;
  for (const auto& [frame, dump] : dumps) popup = popup || dump.find("RewardReceive") != std::string::npos;
  EXPECT_TRUE(popup) << "the rewards popup shows: " << run.out;
  const std::string& last = dumps.rbegin()->second;
  EXPECT_EQ(last.find("Daily/ButtonClaim "), std::string::npos) << last;
  EXPECT_NE(last.find("Daily/Claimed/Label \"已領取\""), std::string::npos) << last;
}

}  // namespace milestone_run_tests
