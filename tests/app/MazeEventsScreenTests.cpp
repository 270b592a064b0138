// The Maze's skill choice, event selection, event info and knapsack drawn by the client
// against the scripted server over the sample run (data/transcripts/maze.txt, then
// data/transcripts/maze-events.txt): the won battle's treasure offers three skills, the
// choice brings a new event group whose figure stands where the party is, and each screen
// is reached as a player reaches it, its first state against its golden.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace maze_events_screen_tests {

#ifdef GAME_DEVELOPER_BUILD
// The two transcripts, played one after the other.
const std::string kServer = std::string("'") + SCRIPTED_SERVER_PATH +
                            "' '" GAME_SOURCE_DIR "/data/transcripts/maze.txt' '" GAME_SOURCE_DIR
                            "/data/transcripts/maze-events.txt' --salt-file '" GAME_SOURCE_DIR
                            "/data/auth_salt.txt' --";
// Into the run through the entrance, auto-run to the enemy party, the battle won and its
// result confirmed: the leader stands on the treasure, whose skill choice opens.
const std::string kToTheTreasure =
    "--await-network --random-seed 3 --battle-seed 7 --tap 120:Canvas/LoginBase/OverlayCanvas/Tap "
    "--show-dialog 140:maze --show-dialog 500:maze-auto --tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
    "--tap 2700:BattleResult/ButtonLayout/ButtonConfirm ";
// The first skill chosen: the server's answer places the new group's figure in the room,
// and the party walks into it.
// The screen's first picture: its centred window (width x height at 640x360) against its
// golden, since the party behind it may stand a little elsewhere from run to run.
void ExpectWindowMatches(const std::string& arguments, const std::string& screen, const std::string& golden, int width,
                         int height, std::string* out = nullptr) {
  TempFolder folder(golden);
  const ClientRun run =
      RunClient(arguments + " --size 640x360 --screenshots '" + (folder / "screens") + "' --per-screen", kServer);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  const std::string picture = ScreenPicture(folder / "screens", screen);
  ASSERT_FALSE(picture.empty()) << "the screen " << screen << " did not open: " << run.log;
  ExpectCentredWindowMatchesGolden(picture, golden, width, height);
  if (out) *out = run.out;
}

const std::string kSkillChosen =
    kToTheTreasure + "--tap 3000:MazeSkillSelect/Window/SkillGroup/Skill0 --show-dialog 3050:maze-event-figure ";

TEST(MazeEventsScreenTest, TheSkillChoiceAtTheWonBattlesTreasureMatchesItsGolden) {
  ExpectWindowMatches(kToTheTreasure + "--frames 3000", "MazeSkillSelect", "maze_skill_select_first_state", 408, 196);
}

TEST(MazeEventsScreenTest, TheEventSelectionTheFigureOpensMatchesItsGolden) {
  ExpectWindowMatches(kSkillChosen + "--frames 3200", "MazeEventSelect", "maze_event_select_first_state", 460, 216);
}

TEST(MazeEventsScreenTest, TheShopsInfoMatchesItsGolden) {
  ExpectWindowMatches(kSkillChosen + "--frames 3400 --tap 3200:MazeEventSelect/Window/EventGroup/Event2",
                      "MazeEventInfo", "maze_event_info_shop", 460, 250);
}

// The fight's info, then its go-to: the server chooses the fight and the run starts it
// with the party that now stands in the room.
TEST(MazeEventsScreenTest, TheFightsInfoMatchesItsGoldenAndItsGoToOpensTheBattle) {
  std::string out;
  ExpectWindowMatches(kSkillChosen +
                          "--frames 3800 --tap 3200:MazeEventSelect/Window/EventGroup/Event0 "
                          "--tap 3450:MazeEventInfo/Window/ButtonGroup/ButtonGoto --dump-screens",
                      "MazeEventInfo", "maze_event_info_enemy", 460, 250, &out);
  const auto dumps = Dumps(out);
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("top BattleEntrance2"), std::string::npos) << last;
  EXPECT_EQ(last.find("MazeEventSelect"), std::string::npos) << "both event screens are closed: " << last;
  EXPECT_EQ(last.find("MazeEventInfo"), std::string::npos) << last;
}

// The event selection closed, the run menu's inventory button: the season's three chosen
// skills, the best first.
TEST(MazeEventsScreenTest, TheKnapsackFromTheMainMenuMatchesItsGolden) {
  ExpectWindowMatches(kSkillChosen +
                          "--frames 3400 --tap 3100:MazeEventSelect/Window/ButtonClose "
                          "--tap 3200:MapUI/MainMenu/SystemButtonLayout/AreaInventory/ButtonInventory",
                      "MazeKnapsack", "maze_knapsack_first_state", 408, 208);
}
#endif

}  // namespace maze_events_screen_tests
