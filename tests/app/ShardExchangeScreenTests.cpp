// The shard details' first states drawn by the real client against their goldens at
// 640x360: stacks added to the sample login, opened by the developer dialogs as the
// inventory opens them.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace shard_exchange_goldens {

TEST(ShardExchangeScreenTest, GearShardDetailFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("gear-shard-transcript");
  const std::string server = LoginWith(folder, "ShardLoad records=[{mID=41 mType=1002 mKind=40101 mAmount=95}]\n");
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap + "--show-dialog 900:gear-shard",
                      "ItemDetailShard", "gear_shard_detail_first_state", server);
}

// The hero shard detail over 120 shards of one hero, ready for a single or batch exchange.
TEST(ShardExchangeScreenTest, HeroShardDetailFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("hero-shard-transcript");
  const std::string server = LoginWith(folder, "ShardLoad records=[{mID=42 mType=1001 mKind=104 mAmount=120}]\n");
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap + "--show-dialog 900:hero-shard",
                      "ItemDetailShardPawn", "hero_shard_detail_first_state", server);
}

}  // namespace shard_exchange_goldens
