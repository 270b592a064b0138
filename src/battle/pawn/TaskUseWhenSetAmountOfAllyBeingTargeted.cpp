/*
 * Counts enemies whose AI controller has a target that is not this unit, then compares the count
 * with mPolicyData.
 */
#include "battle/pawn/TaskUseWhenSetAmountOfAllyBeingTargeted.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

void TaskUseWhenSetAmountOfAllyBeingTargeted::EvaluateByTactic() {
  int32_t count = 0;
  for (const BattlePawn* enemy : Self()->enemies()) {
    const AIController* controller = enemy ? enemy->aiController() : nullptr;
    const BattlePawn* target = controller ? controller->targetOpponent() : nullptr;
    if (target && target != Self()) ++count;
  }
  // With mPolicyData 2, a second such enemy triggers the cast; with 0 no enemy is needed.
  if (count >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
