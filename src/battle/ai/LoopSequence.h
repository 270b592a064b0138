#pragma once
// LoopSequence: a Sequence that never finishes on its own: having run its last child it
// starts again from the first at its next tick. InProgress unless a child failed (then
// Failed); InProgress with no children. Its priority is the sum of its children's.

#include "battle/ai/Composite.h"

namespace BehaviorTree {

class LoopSequence : public Composite {
 public:
  explicit LoopSequence(AIControllerView* controller) : Composite(controller, Kind::LoopSequence) {}

  TaskState Tick(float deltaTime) final;
  float EvaluatePriority() override;
};

}  // namespace BehaviorTree
