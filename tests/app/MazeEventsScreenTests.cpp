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
const std::string kServer = std::string("'") + SCRIPTED_SERVER_PATH + "' '" GAME_SOURCE_DIR
                            "/data/transcripts/maze.txt' '" GAME_SOURCE_DIR
                            "/data/transcripts/maze-events.txt' --salt-file '" GAME_SOURCE_DIR "/data/auth_salt.txt' --";
// Into the run through the entrance, auto-run to the enemy party, the battle won and its
// result confirmed: the leader stands on the treasure, whose skill choice opens.
const std::string kToTheTreasure =
    "--await-network --random-seed 3 --battle-seed 7 --tap 120:Canvas/LoginBase/OverlayCanvas/Tap "
    "--show-dialog 140:maze --show-dialog 500:maze-auto --tap 1000:BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
    "--tap 2700:BattleResult/ButtonLayout/ButtonConfirm ";
// The first skill chosen: the server's answer places the new group's figure in the room,
// and the party walks into it.
const std::string kSkillChosen =
    kToTheTreasure + "--tap 3000:MazeSkillSelect/Window/SkillGroup/Skill0 --show-dialog 3050:maze-event-figure ";

TEST(MazeEventsScreenTest, TheSkillChoiceAtTheWonBattlesTreasureMatchesItsGolden) {
  ExpectScreenMatches(kToTheTreasure + "--frames 3000", "MazeSkillSelect", "maze_skill_select_first_state", kServer);
}

TEST(MazeEventsScreenTest, TheEventSelectionTheFigureOpensMatchesItsGolden) {
  ExpectScreenMatches(kSkillChosen + "--frames 3200", "MazeEventSelect", "maze_event_select_first_state", kServer);
}

TEST(MazeEventsScreenTest, TheShopsInfoMatchesItsGolden) {
  ExpectScreenMatches(kSkillChosen + "--frames 3400 --tap 3200:MazeEventSelect/Window/EventGroup/Event2",
                      "MazeEventInfo", "maze_event_info_shop", kServer);
}

// The fight's info, then its go-to: the server chooses the fight and the run starts it
// with the party that now stands in the room.
TEST(MazeEventsScreenTest, TheFightsInfoMatchesItsGoldenAndItsGoToOpensTheBattle) {
  TempFolder folder("maze_event_info_enemy");
  const ClientRun run = RunClient(kSkillChosen +
                                      "--frames 3800 --tap 3200:MazeEventSelect/Window/EventGroup/Event0 "
                                      "--tap 3450:MazeEventInfo/Window/ButtonGroup/ButtonGoto --dump-screens "
                                      "--size 640x360 --screenshots '" +
                                      (folder / "screens") + "' --per-screen",
                                  kServer);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string picture = ScreenPicture(folder / "screens", "MazeEventInfo");
  ASSERT_FALSE(picture.empty()) << run.log;
  ExpectPictureMatchesGolden(picture, "maze_event_info_enemy", {.channel = 8, .pixels = 300});
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("top BattleEntrance2"), std::string::npos) << last;
  EXPECT_EQ(last.find("MazeEventSelect"), std::string::npos) << "both event screens are closed: " << last;
  EXPECT_EQ(last.find("MazeEventInfo"), std::string::npos) << last;
}

// The event selection closed, the run menu's inventory button: the season's three chosen
// skills, the best first.
TEST(MazeEventsScreenTest, TheKnapsackFromTheMainMenuMatchesItsGolden) {
  ExpectScreenMatches(kSkillChosen +
                          "--frames 3400 --tap 3100:MazeEventSelect/Window/ButtonClose "
                          "--tap 3200:MapUI/MainMenu/SystemButtonLayout/AreaInventory/ButtonInventory",
                      "MazeKnapsack", "maze_knapsack_first_state", kServer);
}
#endif

}  // namespace maze_events_screen_tests
