/*
 * Counts the members of the own team that CountCarrying matches with the flag false and fires at
 * the first once there are enough.
 */
#include "battle/ai/TaskUseWhenPurgeable.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

bool TaskUseWhenPurgeable::PreconditionMet() { return CanCast() && !Self()->teamList().empty(); }

void TaskUseWhenPurgeable::SetTargetWithPriority() { Fire(FirstCarrying(Self()->teamList(), false)); }

void TaskUseWhenPurgeable::EvaluateByTactic() {
  // Inclusive: with mPolicyData 1, one match suffices.
  if (CountCarrying(Self()->teamList(), false) >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
