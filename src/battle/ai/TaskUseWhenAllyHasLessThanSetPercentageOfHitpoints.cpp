/*
 * Fires the ability at the unit ai()->targetHealIncludeSelf() returns, once that unit's hitpoint
 * share is strictly below policyShare().
 */
#include "battle/ai/TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

bool TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints::PreconditionMet() {
  return CanCast() && ai()->targetHealIncludeSelf();
}

void TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints::SetTargetWithPriority() {
  Fire(ai()->targetHealIncludeSelf());
}

void TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints::EvaluateByTactic() {
  // The target is dereferenced without a test here, so PreconditionMet must have held first.
  if (ai()->targetHealIncludeSelf()->hitpointProportion() < policyShare()) SetTargetWithPriority();
}

}  // namespace BehaviorTree
