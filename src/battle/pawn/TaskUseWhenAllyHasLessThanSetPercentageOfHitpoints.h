#pragma once
// TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints: heals: casts on the heal target (the unit itself included) while
// its share of hit points is below data percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints(int32_t data, AIController* controller, BattleAbility* ability)
      : TaskUltra(data, controller, ability) {}

  bool PreconditionMet() override;
  void SetTargetWithPriority() override;
  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
