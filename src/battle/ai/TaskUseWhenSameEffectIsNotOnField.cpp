/*
 * Holds the ability back while a member of the own team has an activated ultra of the same type,
 * and otherwise goes on to SetTargetWithPriority.
 */
#include "battle/ai/TaskUseWhenSameEffectIsNotOnField.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

void TaskUseWhenSameEffectIsNotOnField::EvaluateByTactic() {
  for (const BattlePawn* member : Self()->teamList()) {
    const BattleAbility* ultra = member ? member->ultra() : nullptr;
    if (ultra && ultra->isUltra() && ultra->type() == mAbility->type() && ultra->activated()) return;
  }
  SetTargetWithPriority();
}

}  // namespace BehaviorTree
