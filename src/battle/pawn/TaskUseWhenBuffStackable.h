#pragma once
// TaskUseWhenBuffStackable: casts while its effect can stack further on the opponent.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenBuffStackable : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
