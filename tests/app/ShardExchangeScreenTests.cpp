// The gear shard detail's first state drawn by the real client against its golden at
// 640x360: a stack of 95 gear shards added to the sample login, opened by the developer
// dialog as the inventory opens it.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace shard_exchange_goldens {

TEST(ShardExchangeScreenTest, GearShardDetailFirstStateMatchesItsGolden) {
  TempFolder folder("gear-shard-transcript");
  const std::string server = LoginWith(folder, "ShardLoad records=[{mID=41 mType=1002 mKind=40101 mAmount=95}]\n");
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap + "--show-dialog 900:gear-shard",
                      "ItemDetailShard", "gear_shard_detail_first_state", server);
}

}  // namespace shard_exchange_goldens
