/*
 * Triggers while the opponent's hitpoint share is strictly above policyShare(); at exactly that
 * share it holds back.
 */
#include "battle/ai/TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

void TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints::EvaluateByTactic() {
  if (Opponent()->hitpointProportion() > policyShare()) SetTargetWithPriority();
}

}  // namespace BehaviorTree
