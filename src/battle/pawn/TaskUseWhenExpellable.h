#pragma once
// TaskUseWhenExpellable: casts once at least data enemies carry a positive effect that can be expelled, on the first of
// them (else the first enemy).

#include "battle/pawn/TaskUseWhenCarrying.h"

namespace BehaviorTree {

class TaskUseWhenExpellable : public TaskUseWhenCarrying<true> {
 public:
  using TaskUseWhenCarrying::TaskUseWhenCarrying;
};

}  // namespace BehaviorTree
