#pragma once
// TaskUseWhenTargetedByEnemy: casts once at least data enemies target this unit.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenTargetedByEnemy : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
