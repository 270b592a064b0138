/*
 * Casts on the first enemy with a positive effect once the number of such enemies reaches the
 * policy data, and needs a non-empty enemy list rather than an opponent.
 */
#include "battle/pawn/TaskUseWhenExpellable.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

bool TaskUseWhenExpellable::PreconditionMet() { return CanCast() && !Self()->enemies().empty(); }

void TaskUseWhenExpellable::SetTargetWithPriority() { Fire(FirstCarrying(Self()->enemies(), true)); }

void TaskUseWhenExpellable::EvaluateByTactic() {
  if (CountCarrying(Self()->enemies(), true) >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
