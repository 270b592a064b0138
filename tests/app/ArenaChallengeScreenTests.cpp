// The Arena's challenge page and an Arena battle played by the client against the
// scripted server (data/transcripts/arena.txt, then arena-battle.txt), reached as a player
// reaches them: the adventure tab's mode selection opens the Arena, whose entrance
// Challenge shows the four rivals; a refresh replaces row 1, whose Challenge opens the
// team entry and starts the battle; won, the result's Return brings the player back to
// the Arena's challenge page, where the rival the server replaced plays its effect. The
// scripted server fails the run on a request with other fields than the transcript's
// (113 with index 1, 170 with mode 1, team 0 and rival 1).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace arena_challenge_screen_tests {

const std::string kArena = ScriptedServerCommand(std::vector<std::string>{
    GAME_SOURCE_DIR "/data/transcripts/arena.txt", GAME_SOURCE_DIR "/data/transcripts/arena-battle.txt"});
const std::string kToTheChallengePage =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonArena/Button "
    "--tap 1100:Canvas/Arena/Entrance/ButtonLayout/ButtonChallenge ";
const std::string kToTheBattleAndBack =
    "--tap 1200:Canvas/Arena/Challenge/Layout/Rival1/ButtonRefresh "
    "--tap 1300:Canvas/Arena/Challenge/Layout/Rival1/ButtonChallenge "
    "--tap 1400:Canvas/BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
    "--tap 1500:BattleResult/ButtonLayout/ButtonConfirm ";

// The golden is the developer build's page, whose ratings name each rival's server.
#ifdef GAME_DEVELOPER_BUILD
TEST(ArenaChallengeScreenTest, TheChallengePageFirstStateMatchesItsGolden) {
  TempFolder folder("arena-challenge-picture");
  const std::string picture = folder / "challenge.png";
  const ClientRun run =
      RunClient("--await-network --random-seed 3 --frames 1600 --size 640x360 " + kLoginTap + kToTheChallengePage +
                    "--screenshot '" + picture + "' --when-settled Canvas/Arena/Challenge",
                kArena);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "arena_challenge");
}
#endif  // GAME_DEVELOPER_BUILD

TEST(ArenaChallengeScreenTest, ARefreshABattleWonAndTheWayBackToTheReplacedRival) {
  const ClientRun run = RunClient("--await-network --random-seed 3 --battle-seed 7 --frames 3600 --size 640x360 " +
                                      kLoginTap + kToTheChallengePage + kToTheBattleAndBack,
                                  kArena);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string everything = run.out + run.log;
  EXPECT_NE(everything.find("the transcript is done"), std::string::npos) << Failure(run);
  EXPECT_TRUE(InOrder(everything, {": await ArenaRivalRefresh index=1", ": ArenaRivalRefresh index=1",
                                   ": await BattleStart mode=1 team=0 rival=1", ": await BattleEnd result=1",
                                   ": await ArenaParticipantReplicate"}))
      << Failure(run);
  // Only the replaced row plays its effect, and only once the castle has brought the page
  // back after the battle.
  EXPECT_TRUE(
      InOrder(run.log, {"castle session: from Battle", "Arena challenge page: rival 1 was replaced after the battle."}))
      << Failure(run);
  for (const char* row : {"rival 0 was", "rival 2 was", "rival 3 was"})
    EXPECT_EQ(run.log.find(row), std::string::npos) << row;
}

}  // namespace arena_challenge_screen_tests
