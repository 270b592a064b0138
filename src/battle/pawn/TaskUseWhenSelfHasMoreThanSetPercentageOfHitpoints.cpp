/*
 * Casts when the unit's own hit point proportion is strictly above policyShare(), so a unit
 * exactly on the threshold holds back.
 */
#include "battle/pawn/TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

void TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints::EvaluateByTactic() {
  if (Self()->hitpointProportion() > policyShare()) SetTargetWithPriority();
}

}  // namespace BehaviorTree
