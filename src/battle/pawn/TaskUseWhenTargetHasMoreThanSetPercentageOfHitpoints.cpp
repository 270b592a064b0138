/*
 * Casts when the opponent's hit point proportion is strictly above policyShare(); an opponent must
 * exist whenever this evaluation runs.
 */
#include "battle/pawn/TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

void TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints::EvaluateByTactic() {
  if (Opponent()->hitpointProportion() > policyShare()) SetTargetWithPriority();
}

}  // namespace BehaviorTree
