// The resource detail's first state drawn by the real client against its golden at
// 640x360: the sample account given two wooden chests for the key it holds, opened
// through the loot crate go-to action as the inventory opens it.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace resource_use_goldens {

TEST(ResourceUseScreenTest, LootcrateFirstStateMatchesItsGolden) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "--show-dialog is in developer builds only";
#endif
  TempFolder folder("lootcrate-transcript");
  ExpectScreenMatches("--frames 1300 --await-network --random-seed 3 " + kLoginTap + "--show-dialog 1100:lootcrate",
                      "ItemDetailResource", "item_detail_resource_first_state",
                      LoginWith(folder, "LootcrateLoad records=[{mKind=1 mAmount=2}]\n"));
}

}  // namespace resource_use_goldens
