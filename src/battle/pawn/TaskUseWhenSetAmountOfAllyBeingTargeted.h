#pragma once
// TaskUseWhenSetAmountOfAllyBeingTargeted: casts once at least data enemies target someone other than this unit.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenSetAmountOfAllyBeingTargeted : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
