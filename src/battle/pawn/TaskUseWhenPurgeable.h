#pragma once
// TaskUseWhenPurgeable: casts once at least data team members carry a negative effect that can be purged, on the first
// of them (else the first member).

#include "battle/pawn/TaskUseWhenCarrying.h"

namespace BehaviorTree {

class TaskUseWhenPurgeable : public TaskUseWhenCarrying<false> {
 public:
  using TaskUseWhenCarrying::TaskUseWhenCarrying;
};

}  // namespace BehaviorTree
