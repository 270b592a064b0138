#pragma once
// TaskUseWhenMoreThanSetAmountOfEnemy: casts once at least data enemies are in the unit's enemy list.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenMoreThanSetAmountOfEnemy : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
