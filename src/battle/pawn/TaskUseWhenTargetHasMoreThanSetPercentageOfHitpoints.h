#pragma once
// TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints: casts while the opponent's share of hit points is above data
// percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints(int32_t data, AIController* controller, BattleAbility* ability)
      : TaskUltra(data, controller, ability) {}

  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
