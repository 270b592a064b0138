// The tower library's hooks: the team entry screen's tower rules answer from the tower
// state, and a sub-data beyond 16 bits is no tower kind (narrowed, 65536 would pass as
// the main tower, which is always open and never capped).
#include <gtest/gtest.h>

#include "battle/screens/UISystemBattleEntrance2.h"
#include "modes/tower/TowerComponents.h"
#include "net/ServerReplication.h"

namespace {

TEST(TowerHooksTest, TheEntrancesTowerRulesTakeOnlyRealTowerKinds) {
  ServerReplication::Reset();
  InstallTowerHooks();
  const auto& rules = UISystemBattleEntrance2::challengeTower;
  ASSERT_TRUE(rules.isOpenTime && rules.notOpenTips && rules.checkLimitVictories);
  EXPECT_TRUE(rules.isOpenTime(0));
  EXPECT_TRUE(rules.checkLimitVictories(0));
  for (const int32_t subData : {65536, -65536, 5, -1}) {
    EXPECT_FALSE(rules.isOpenTime(subData)) << subData;
    EXPECT_FALSE(rules.checkLimitVictories(subData)) << subData;
    EXPECT_EQ(rules.notOpenTips(subData), "") << subData;
  }
}

}  // namespace
