/*
 * Goes on to SetTargetWithPriority only while the ability can be cast and can stack further on the
 * opponent.
 */
#include "battle/ai/TaskUseWhenBuffStackable.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

void TaskUseWhenBuffStackable::EvaluateByTactic() {
  if (CanCast() && mAbility->CanStackFurtherOn(*Opponent())) SetTargetWithPriority();
}

}  // namespace BehaviorTree
