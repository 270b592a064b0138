#pragma once
// TaskUseWhenReady: casts as soon as it can, on the opponent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenReady : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  void EvaluateByTactic() override { SetTargetWithPriority(); }
};

}  // namespace BehaviorTree
