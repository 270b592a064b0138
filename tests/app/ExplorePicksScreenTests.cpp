// Explore's skill choice, knapsack, talent choice and reward choice drawn by the client
// against the scripted server over the sample run (data/transcripts/explore.txt, then
// data/transcripts/explore-picks.txt: two skills chosen earlier in the season, a talent
// offer, and the answer to the treasure's skill choice). The skill choice opens as a
// player reaches it: auto-run, switched on again after the won battle, walks the party
// into the enemy's treasure. The knapsack, talent and reward choices open from developer
// dialogs. Each first state, its centred window, against its golden.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace explore_picks_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
const std::string kServer = ScriptedServerCommand(std::vector<std::string>{
    GAME_SOURCE_DIR "/data/transcripts/explore.txt", GAME_SOURCE_DIR "/data/transcripts/explore-picks.txt"});
// Into the run, auto-run to the first enemy, the battle won and its result confirmed, then
// auto-run again: the party walks into the treasure, whose skill choice opens.
const std::string kToTheTreasure =
    "--await-network --random-seed 3 --battle-seed 7 --size 640x360 --tap 120:Canvas/LoginBase/OverlayCanvas/Tap "
    "--show-dialog 140:explore --show-dialog 500:explore-auto "
    "--tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge --tap 2700:BattleResult/ButtonLayout/ButtonConfirm "
    "--show-dialog 3000:explore-auto ";
// The second offer (skill 5) chosen; the server's answer clears the treasure.
const std::string kSkillChosen = kToTheTreasure + "--tap 3200:ExploreSkillSelect/Window/SkillGroup/Skill1 ";

// The screen's window (width x height at 640x360), once settled, against its golden.
void ExpectWindowMatches(const std::string& arguments, const std::string& settled, const std::string& golden, int width,
                         int height, std::string* log = nullptr) {
  TempFolder folder(golden);
  const std::string picture = folder / "screen.png";
  const ClientRun run = RunClient(arguments + " --screenshot '" + picture + "' --when-settled " + settled, kServer);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  // Every sprite, texture and font is there (a map object's template of another part of
  // the run may be missing from this build).
  std::istringstream lines(run.log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("is missing") != std::string::npos && line.find("the template Prefabs/") == std::string::npos)
      ADD_FAILURE() << line;
  ExpectCentredWindowMatchesGolden(picture, golden, width, height);
  if (log) *log = run.log;
}

TEST(ExplorePicksScreenTest, TheSkillChoiceAtTheWonBattlesTreasureMatchesItsGolden) {
  std::string log;
  ExpectWindowMatches(kToTheTreasure + "--frames 3400", "ExploreSkillSelect/Window", "explore_skill_select_first_state",
                      408, 196, &log);
  EXPECT_NE(log.find("opening UISystemExploreSkillSelect (1, 0, 0)"), std::string::npos) << log;
}

// The season's three chosen skills, the highest quality first (3, then the two of 2 in
// the cache's order).
TEST(ExplorePicksScreenTest, TheKnapsackListsTheSeasonsSkillsAndMatchesItsGolden) {
  const ClientRun run =
      RunClient(kSkillChosen + "--frames 3600 --show-dialog 3500:explore-knapsack --dump-screens", kServer);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty()) << Failure(run);
  const std::string& last = dumps.rbegin()->second;
  const std::string content = "text Window/SkillGroup/Viewport/Content/Skill";
  const size_t first = last.find(content + "0/Name");
  const size_t second = last.find(content + "1/Name");
  const size_t third = last.find(content + "2/Name");
  ASSERT_NE(third, std::string::npos) << last;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_EQ(last.find(content + "3/Name"), std::string::npos) << "three chosen skills: " << last;
  EXPECT_NE(run.log.find("InputBlocker Bind:ExploreSelectSkill"), std::string::npos) << run.log;

  ExpectWindowMatches(kSkillChosen + "--frames 3700 --show-dialog 3500:explore-knapsack", "ExploreKnapsack/Window",
                      "explore_knapsack_first_state", 408, 208);
}

TEST(ExplorePicksScreenTest, TheTalentChoiceWithTheServersOfferMatchesItsGolden) {
  std::string log;
  ExpectWindowMatches(kSkillChosen + "--frames 3700 --show-dialog 3500:explore-talent-picker",
                      "MapUI/ExploreTalentPicker/Window", "explore_talent_picker_first_state", 408, 222, &log);
  EXPECT_EQ(log.find("no talent offer"), std::string::npos) << log;
}

TEST(ExplorePicksScreenTest, TheRewardChoiceMatchesItsGolden) {
  ExpectWindowMatches(kSkillChosen + "--frames 3700 --show-dialog 3500:explore-obtainable-picker",
                      "MapUI/ExploreObtainablePicker/Window", "explore_obtainable_picker_first_state", 408, 314);
}
#endif

}  // namespace explore_picks_screen_tests
