/*
 * Casts on the opponent once the enemy list is long enough: data 3 needs three entries.
 */
#include "battle/pawn/TaskUseWhenMoreThanSetAmountOfEnemy.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

void TaskUseWhenMoreThanSetAmountOfEnemy::EvaluateByTactic() {
  // The signed cast keeps negative data comparing as negative.
  if (static_cast<int64_t>(Self()->enemies().size()) >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
