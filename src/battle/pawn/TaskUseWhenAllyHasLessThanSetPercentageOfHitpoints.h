#pragma once
// TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints: heals: casts on the heal target (the unit itself included) while
// its share of hit points is below data percent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  bool PreconditionMet() override;
  void SetTargetWithPriority() override;
  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
