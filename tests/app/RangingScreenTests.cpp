// The Ranging boss screen drawn by the client against the scripted server's Ranging
// transcript (data/transcripts/ranging.txt), reached as a player reaches it: the hub's
// adventure tab opens the mode selection, whose Ranging button opens the screen. Its
// first state against its golden, then the sweep, the recharge and the challenge with
// the frames the server checks, and the battle's way back to the screen.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ClientRunSupport.h"

namespace ranging_screen_tests {

const std::string kRanging = ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/ranging.txt");
const std::string kToTheScreen =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonRanging/Button ";

// Monday at 17:20 in the server's zone: Dorian's catalog, open until the day's end, two
// attempts left, the boss on its pedestal before the grove.
TEST(RangingScreenTest, TheScreenFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("ranging-boss-picture");
  const std::string picture = folder / "boss.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 1300 --size 640x360 " + kLoginTap +
                                      kToTheScreen + "--screenshot '" + picture + "' --when-settled Canvas/Ranging",
                                  kRanging);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemRanging"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("no model bundle"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "ranging_boss");
}

// The sweep sends 1008 with mode 3 and the boss's chapter; the recharge sends 156; the
// challenge's team entry sends the Ranging battle start (170, mode 3, the chapter, team
// 0); the battle fought to its time limit is won, and the castle's return reopens the
// screen, which counts the attempt.
TEST(RangingScreenTest, SweepRechargeAndChallengeSendTheirFramesAndTheBattleComesBackToTheScreen) {
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 6400 --size 640x360 --dump-screens " +
                    kLoginTap + kToTheScreen +
                    "--tap 1100:Canvas/Ranging/ButtonLayout/ButtonUseTicket "
                    "--tap 1150:Canvas/Ranging/UseTicketPopup/Window/ButtonLayout/ButtonOK "
                    "--tap 1300:Canvas/BattleTicketResult/Window/ButtonLayout/ButtonOK "
                    "--tap 1450:Canvas/Ranging/Remains/ButtonRecharge "
                    "--tap 1500:Canvas/Ranging/RechargePopup/Window/ButtonLayout/ButtonOK "
                    "--tap 1650:Canvas/Ranging/ButtonLayout/ButtonChallenge "
                    "--tap 1800:BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
                    "--tap 2500:BattleResult/ButtonLayout/ButtonConfirm",
                kRanging);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ASSERT_TRUE(InOrder(run.out, {": await BattleUseTicket mode=3 chapter=2000001\n",
                                ": BattleUseTicket drops=", ": await RangingRecharge\n", ": RangingRecharge\n",
                                ": await BattleStart mode=3 chapter=2000001 team=0\n", ": await BattleEnd result=1\n",
                                "the transcript is done"}));
  EXPECT_EQ(run.out.find("left unanswered: BattleUseTicket"), std::string::npos) << "one sweep: " << run.out;
  EXPECT_EQ(run.out.find("left unanswered: RangingRecharge"), std::string::npos) << "one recharge: " << run.out;

  // The sweep's loot: the two gold rewards added together, the hero apart.
  const std::map<int, std::string> dumps = Dumps(run.out);
  bool lootShown = false;
  for (const auto& [frame, dump] : dumps)
    lootShown = lootShown || (dump.find("\ntop BattleTicketResult") != std::string::npos &&
                              dump.find("\"65\"") != std::string::npos);
  EXPECT_TRUE(lootShown) << "the ticket result lists 40 + 25 gold as 65";

  // Back from the battle the screen opens again and counts the day's third attempt
  // against one recharge: one left.
  const size_t battleEnd = run.log.find("castle session: from Battle to Nothing");
  ASSERT_NE(battleEnd, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("opening UISystemRanging", battleEnd), std::string::npos) << run.log;
  ASSERT_FALSE(dumps.empty());
  const std::string& last = dumps.rbegin()->second;
  EXPECT_NE(last.find("\ntop Ranging"), std::string::npos) << last;
  EXPECT_NE(last.find("text Remains/Count \"今日剩餘次數：1\""), std::string::npos) << last;
}

}  // namespace ranging_screen_tests
