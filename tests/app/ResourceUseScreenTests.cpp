// The resource detail's first state drawn by the real client against its golden at
// 640x360: the sample account's wooden chests with the key they take, opened through the
// loot crate go-to action as the inventory opens it.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace resource_use_goldens {

TEST(ResourceUseScreenTest, LootcrateFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap + "--show-dialog 1100:lootcrate",
                      "ItemDetailResource", "item_detail_resource_first_state",
                      ScriptedServerCommand(GAME_SOURCE_DIR "/data/transcripts/login.txt"));
}

}  // namespace resource_use_goldens
