/*
 * Triggers on the number of enemies; the threshold is inclusive, so with mPolicyData 3 three
 * enemies are already enough.
 */
#include "battle/ai/TaskUseWhenMoreThanSetAmountOfEnemy.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

void TaskUseWhenMoreThanSetAmountOfEnemy::EvaluateByTactic() {
  if (static_cast<int64_t>(Self()->enemies().size()) >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
