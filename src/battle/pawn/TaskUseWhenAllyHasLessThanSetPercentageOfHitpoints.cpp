/*
 * Aims the ultra at the controller's heal target instead of the opponent, in both the precondition
 * and the targeting.
 */
#include "battle/pawn/TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

bool TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints::PreconditionMet() {
  return CanCast() && ai()->targetHealIncludeSelf();
}

void TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints::SetTargetWithPriority() {
  Fire(ai()->targetHealIncludeSelf());
}

void TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints::EvaluateByTactic() {
  // Needs no null check, because EvaluatePriority gets here only after PreconditionMet has found a
  // target. Data 50 casts at a share of 0.49 but not at 0.5.
  if (ai()->targetHealIncludeSelf()->hitpointProportion() < policyShare()) SetTargetWithPriority();
}

}  // namespace BehaviorTree
