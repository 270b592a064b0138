#pragma once
// TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints: casts while the unit's own share of hit points is above data
// percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  bool PreconditionMet() override { return CanCast(); }
  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
