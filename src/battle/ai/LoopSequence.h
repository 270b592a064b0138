#pragma once
// LoopSequence: a Sequence that never finishes on its own: having run its last child it
// starts again from the first at its next tick. InProgress unless a child failed (then
// Failed); InProgress with no children. Its priority is the sum of its children's.

#include "battle/ai/Composite.h"

namespace BehaviorTree {

class LoopSequence : public Composite {
 public:
  using Composite::Composite;

  TaskState Tick(float deltaTime) override;
  float EvaluatePriority() override;
};

}  // namespace BehaviorTree
