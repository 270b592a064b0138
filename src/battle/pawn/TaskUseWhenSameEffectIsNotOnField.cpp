/*
 * Scans the team's ultras and casts when none of them rules it out.
 */
#include "battle/pawn/TaskUseWhenSameEffectIsNotOnField.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

void TaskUseWhenSameEffectIsNotOnField::EvaluateByTactic() {
  for (const BattlePawn* member : Self()->teamList()) {
    const BattleAbility* ultra = member ? member->ultra() : nullptr;
    // One match ends the evaluation without a cast; the loop does not skip the unit itself.
    if (ultra && ultra->isUltra() && ultra->type() == mAbility->type() && ultra->activated()) return;
  }
  SetTargetWithPriority();
}

}  // namespace BehaviorTree
