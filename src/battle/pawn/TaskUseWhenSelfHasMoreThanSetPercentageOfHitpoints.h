#pragma once
// TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints: casts while the unit's own share of hit points is above data
// percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints(int32_t data, AIController* controller, BattleAbility* ability)
      : TaskUltra(data, controller, ability) {}

  bool PreconditionMet() override { return CanCast(); }
  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
