/*
 * Counts the team members that pass the carrying test and, once they number mPolicyData or more,
 * fires at the member FirstCarrying picks; an empty team fails the precondition.
 */
#include "battle/pawn/TaskUseWhenPurgeable.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

bool TaskUseWhenPurgeable::PreconditionMet() { return CanCast() && !Self()->teamList().empty(); }

void TaskUseWhenPurgeable::SetTargetWithPriority() { Fire(FirstCarrying(Self()->teamList(), false)); }

void TaskUseWhenPurgeable::EvaluateByTactic() {
  if (CountCarrying(Self()->teamList(), false) >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
