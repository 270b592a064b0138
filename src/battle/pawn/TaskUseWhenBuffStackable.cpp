/*
 * Casts while the ability can stack further on the opponent, whose presence the base
 * PreconditionMet has checked before this runs.
 */
#include "battle/pawn/TaskUseWhenBuffStackable.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

void TaskUseWhenBuffStackable::EvaluateByTactic() {
  if (CanCast() && mAbility->CanStackFurtherOn(*Opponent())) SetTargetWithPriority();
}

}  // namespace BehaviorTree
