// The challenge tower's floor screen drawn by the client against the scripted server's
// tower transcript (data/transcripts/tower.txt: main tower floor 20 cleared), reached as
// a player reaches it: the adventure tab's mode selection, its tower button, the tower
// selection and the main tower. Its first state against its golden; then floor 21 fought
// from its challenge (tower-battle.txt) with the battle start the server checks, and the
// castle's return climbing to floor 22; a lost battle left towards the team entry
// (tower-battle-defeat.txt), which opens again without a climb; and the blue tower, its
// victories used up, refusing its challenge.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ClientRunSupport.h"

namespace tower_floors_screen_tests {

const std::string kTower = GAME_SOURCE_DIR "/data/transcripts/tower.txt";
const std::string kMap = "Canvas/ModeSelection/Scroll/Viewport/WorldRoot";
const std::string kFloors = "Canvas/ChallengeTower/Towers/Viewport/Content";
// The tower button lies below the map's first view: the map is dragged up to it first.
std::string ToTheTower(int kind) {
  return "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --drag '950:" + kMap + "/ButtonLegion/Button>" +
         kMap + "/ButtonRanging/Button' --tap 1000:" + kMap +
         "/ButtonChallengeTower/Button --tap 1100:Canvas/ChallengeTowerSelection/Towers/Tower" + std::to_string(kind) +
         " ";
}
// Floor 21's challenge, the team entry's battle button, then the result's given button
// (tapped again once the result has finished counting).
std::string FightFloor21(const std::string& resultButton) {
  return "--tap 1300:" + kFloors +
         "/Tower_21/ButtonChallenge --tap 1500:BattleEntrance2/Window/ButtonLayout/ButtonChallenge " +
         "--tap 2600:BattleResult/ButtonLayout/" + resultButton + " --tap 4100:BattleResult/ButtonLayout/" +
         resultButton + " ";
}

// Floor 20 cleared: the floors 23 down to 15 are built, 21 current with its four enemies
// as models (levels 23) and its challenge, 22 and 23 in fog, 20 and below cleared.
TEST(TowerFloorsScreenTest, TheMainTowerFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("tower-floors-picture");
  const std::string picture = folder / "floors.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --frames 1500 --size 640x360 --dump-screens " + kLoginTap +
                    ToTheTower(0) + "--screenshot '" + picture + "' --when-settled Canvas/ChallengeTower",
                ScriptedServerCommand(kTower));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemChallengeTower (0, 0, 0)"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no model"), std::string::npos) << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("\ntop ChallengeTower"), std::string::npos) << last;
  for (int floor = 23; floor >= 15; --floor)
    EXPECT_NE(last.find("Tower_" + std::to_string(floor) + "/Title/Text \"第" + std::to_string(floor) + "層\""),
              std::string::npos)
        << floor << last;
  EXPECT_EQ(last.find("Tower_14/"), std::string::npos) << "the next batch waits for the list's end";
  EXPECT_NE(last.find("button Towers/Viewport/Content/Tower_21/ButtonChallenge \"挑戰\" interactable"),
            std::string::npos)
      << last;
  EXPECT_NE(last.find("text Towers/Viewport/Content/Tower_21/EnemiesDesc/Desc/Level \"23級\""), std::string::npos)
      << last;
  ExpectPictureMatchesGolden(picture, "tower_floors");
}

// The challenge opens the tower's team entry (team 210); its battle button sends the
// tower battle start (170: mode 9, main tower, team 210), the battle is fought and won,
// and the castle reopens the selection and floor screens over the mode map: the gate of
// floor 21 opens, the list climbs from 810 to 405, then floor 22's fog clears.
TEST(TowerFloorsScreenTest, AFloorFoughtFromItsChallengeIsClimbedWhenTheCastleComesBack) {
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --frames 4700 --size 640x360 --dump-screens " + kLoginTap +
          ToTheTower(0) + FightFloor21("ButtonConfirm"),
      ScriptedServerCommand(std::vector<std::string>{kTower, GAME_SOURCE_DIR "/data/transcripts/tower-battle.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(run.out, {": await BattleStart mode=9 towerKind=0 team=210\n", ": await BattleEnd result=1\n",
                                "the transcript is done"}));
  ASSERT_TRUE(
      InOrder(run.log, {"castle session: from Battle to Nothing", "opening UISystemChallengeTowerSelection",
                        "opening UISystemChallengeTower (0, 0, 21)", "the gate of floor 21 opens",
                        "the list climbs from 810", "the list has climbed to 405", "the fog of floor 22 clears"}))
      << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("\ntop ChallengeTower"), std::string::npos) << last;
  EXPECT_LT(last.find("ModeSelection (UISystemModeSelection)"), last.find("ChallengeTower (UISystemChallengeTower)"))
      << "the mode map lies under the tower: " << last;
  EXPECT_NE(last.find("button Towers/Viewport/Content/Tower_22/ButtonChallenge \"挑戰\" interactable"),
            std::string::npos)
      << last;
}

// A lost battle left by the result's retry: the castle reopens the floors without a climb
// and, half a second later, floor 21's team entry.
TEST(TowerFloorsScreenTest, ALostBattleLeftTowardsTheEntranceOpensItAgainWithoutAClimb) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 4700 --size 640x360 --dump-screens " +
                    kLoginTap + ToTheTower(0) + FightFloor21("ButtonExpress"),
                ScriptedServerCommand(
                    std::vector<std::string>{kTower, GAME_SOURCE_DIR "/data/transcripts/tower-battle-defeat.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(run.out, {": await BattleStart mode=9 towerKind=0 team=210\n", ": await BattleEnd result=2\n"}));
  ASSERT_TRUE(
      InOrder(run.log, {"castle session: from Battle to BattleEntrance", "opening UISystemChallengeTower (0, 1, 0)"}))
      << run.log;
  EXPECT_EQ(run.log.find("the gate of floor"), std::string::npos) << "no climb after a defeat: " << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty());
  EXPECT_NE(dumps.rbegin()->second.find("\ntop BattleEntrance2"), std::string::npos) << dumps.rbegin()->second;
}

// The blue tower has used its five victories today: none left beside the list, and its
// challenge says so instead of opening the team entry.
TEST(TowerFloorsScreenTest, AFactionTowerAtItsVictoryLimitRefusesTheChallenge) {
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 1600 --size 640x360 --dump-screens " +
                                      kLoginTap + ToTheTower(3) + "--tap 1300:" + kFloors + "/Tower_9/ButtonChallenge",
                                  ScriptedServerCommand(kTower));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemChallengeTower (3, 0, 0)"), std::string::npos) << run.log;
  const std::map<int, std::string> dumps = Dumps(run.out);
  bool limitShown = false, refused = false, entrance = false;
  for (const auto& [frame, dump] : dumps) {
    limitShown = limitShown || dump.find("text VictoriesLimitTips/Text \"今日剩餘勝利次數：0/5\"") != std::string::npos;
    refused = refused || (dump.find("PopupBox") != std::string::npos &&
                          dump.find("今日爬塔勝利次數已達上限。") != std::string::npos);
    entrance = entrance || dump.find("BattleEntrance2 (UISystemBattleEntrance2)") != std::string::npos;
  }
  EXPECT_TRUE(limitShown) << dumps.rbegin()->second;
  EXPECT_TRUE(refused) << dumps.rbegin()->second;
  EXPECT_FALSE(entrance) << "no team entry at the limit";
}

}  // namespace tower_floors_screen_tests
