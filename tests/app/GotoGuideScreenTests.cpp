// The where-to-get screen's first state drawn by the real client against its golden at
// 640x360: the sample login holding 45 rarity-3 summon shards, their detail opened as the
// inventory opens it and its exchange tapped.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace goto_guide_goldens {

TEST(GotoGuideScreenTest, FirstStateFromTheShardExchangeMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("goto-guide-transcript");
  const std::string server = LoginWith(folder, "ShardLoad records=[{mID=43 mType=1101 mKind=3 mAmount=45}]\n");
  ExpectScreenMatches("--frames 1500 --await-network --random-seed 3 " + kLoginTap +
                          "--show-dialog 900:hero-shard --tap 1150:Canvas/ItemDetailShardPawn/Window/ButtonLayout/"
                          "ButtonExchange",
                      "GotoGuide", "goto_guide_first_state", server);
}

}  // namespace goto_guide_goldens
