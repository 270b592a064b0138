#pragma once
// TaskUseWhenPurgeable: casts once at least data team members carry a negative effect that can be purged, on the first
// of them (else the first member).

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenPurgeable : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  bool PreconditionMet() override;
  void SetTargetWithPriority() override;
  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
