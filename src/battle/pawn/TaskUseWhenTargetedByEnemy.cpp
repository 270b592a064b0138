/*
 * Counts the enemies whose AI controller targets this unit and casts from mPolicyData upward; a
 * null enemy or one without a controller adds nothing to the count.
 */
#include "battle/pawn/TaskUseWhenTargetedByEnemy.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

void TaskUseWhenTargetedByEnemy::EvaluateByTactic() {
  int32_t count = 0;
  for (const BattlePawn* enemy : Self()->enemies()) {
    const AIController* controller = enemy ? enemy->aiController() : nullptr;
    if (controller && controller->targetOpponent() == Self()) ++count;
  }
  if (count >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
