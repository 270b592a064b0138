/*
 * Triggers while the unit's own hitpoint share is strictly above policyShare(); at exactly that
 * share it holds back.
 */
#include "battle/ai/TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

void TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints::EvaluateByTactic() {
  if (Self()->hitpointProportion() > policyShare()) SetTargetWithPriority();
}

}  // namespace BehaviorTree
