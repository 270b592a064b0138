/*
 * Asks a different battle query per mode, so combat before any blow meets both.
 */
#include "battle/ai/DecoratorCombatCheck.h"

#include "battle/BattleStatics.h"

namespace BehaviorTree {

bool DecoratorCombatCheck::ConditionCheck() {
  return mNeedCombat ? BattleStatics::inCombat() : !BattleStatics::inRealCombat();
}

}  // namespace BehaviorTree
