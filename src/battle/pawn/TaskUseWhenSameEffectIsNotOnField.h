#pragma once
// TaskUseWhenSameEffectIsNotOnField: casts unless a living team member is casting an ultra of the same ability type.

#include "battle/pawn/TaskUltra.h"

namespace BehaviorTree {

class TaskUseWhenSameEffectIsNotOnField : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  bool PreconditionMet() override { return CanCast(); }
  void EvaluateByTactic() override;
};

}  // namespace BehaviorTree
