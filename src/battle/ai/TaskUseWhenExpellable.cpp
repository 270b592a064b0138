/*
 * Counts the enemies CountCarrying matches with the flag true and fires at the first of them once
 * there are enough.
 */
#include "battle/ai/TaskUseWhenExpellable.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

bool TaskUseWhenExpellable::PreconditionMet() { return CanCast() && !Self()->enemies().empty(); }

void TaskUseWhenExpellable::SetTargetWithPriority() { Fire(FirstCarrying(Self()->enemies(), true)); }

void TaskUseWhenExpellable::EvaluateByTactic() {
  // The threshold is inclusive: with mPolicyData 2, two matches suffice.
  if (CountCarrying(Self()->enemies(), true) >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
