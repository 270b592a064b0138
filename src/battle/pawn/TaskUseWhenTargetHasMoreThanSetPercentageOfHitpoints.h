#pragma once
// TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints: casts while the opponent's share of hit points is above data
// percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
