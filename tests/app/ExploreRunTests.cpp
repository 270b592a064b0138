// The Explore run against the scripted server's sample run (data/transcripts/explore.txt):
// the developer dialog "explore" does the entrance's save sync and load request, the
// party stands in zone 301 (its golden), and auto-run meets the first enemy, whose battle
// is fought on the map and won, leaving its treasure in the enemy's room.
#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"

#include "ClientRunSupport.h"

namespace {

#ifdef GAME_DEVELOPER_BUILD
const std::string kExploreServer = std::string("'") + SCRIPTED_SERVER_PATH +
                                   "' '" GAME_SOURCE_DIR "/data/transcripts/explore.txt' --salt-file '" GAME_SOURCE_DIR
                                   "/data/auth_salt.txt' --";
#endif

// The party standing on its saved cell of zone 301, once the map has settled.
TEST(ExploreRunTest, ThePartyStandsInItsZone) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the developer option that enters the run is in developer builds only";
#else
  TempFolder folder("explore-run");
  const std::string picture = folder / "standing.png";
  const ClientRun run = RunClient(kLoginTap +
                                      "--frames 400 --await-network --show-dialog 40:explore --random-seed 3 "
                                      "--size 640x360 --screenshot '" +
                                      picture + "' --when-settled ExploreMode",
                                  kExploreServer);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(
      InOrder(run.out, {": await ExploreSaveUpdate\n", ": ExploreSaveUpdate mPlayer=4711",
                        ": await ExploreLoadBattle\n", ": ExploreLoadBattle\n", ": await ExploreLocationUpdate\n"}));
  ExpectPictureMatchesGolden(picture, "explore_party_standing");
#endif
}

// Auto-run meets the first standing enemy: one battle entrance with its party, the Explore
// battle (mode 12) fought on the map and won, the enemy's treasure left in its room.
TEST(ExploreRunTest, TheScriptedRunWinsItsFirstBattleOnTheMapAndLeavesTheTreasure) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the developer option that enters the run is in developer builds only";
#else
  const ClientRun run =
      RunClient(kLoginTap +
                    "--frames 3000 --await-network --show-dialog 40:explore --show-dialog 300:explore-auto "
                    "--tap 500:BattleEntrance2/Window/ButtonLayout/ButtonChallenge "
                    "--tap 2000:BattleResult/ButtonLayout/ButtonConfirm --random-seed 3 --battle-seed 7 --size 640x360",
                kExploreServer);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(
      run.out,
      {": await ExploreLoadBattle\n", ": await BattleStart\n", ": HeroBattleStart mode=12 chapter=1 ",
       ": await ExploreBattleResult result=1\n", ": await BattleEnd result=1\n", ": ExploreEnemyUpdate records=[{",
       ": BattleEnd result=1\n", "the transcript is done and the client has closed its connection"}));
  EXPECT_TRUE(InOrder(
      run.log, {"developer dialogs: entering the Explore run", "developer dialogs: the Explore auto-run switched on",
                "ExploreMode: the battle is fought on the map (scene BattleModeExplore)", "battle 1 seeded with 7",
                "ExploreMode: enemy 1 left its treasure in its room"}));
  EXPECT_EQ(run.log.find("unknown component type"), std::string::npos) << run.log;
#endif
}

}  // namespace
