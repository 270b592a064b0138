#pragma once
// TaskUseWhenExpellable: casts once at least data enemies carry a positive effect that can be expelled, on the first of
// them (else the first enemy).

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenExpellable : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  bool PreconditionMet() override;
  void SetTargetWithPriority() override;
  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
