#pragma once
// Sequence: runs its children in order while they finish. It resumes at its running
// child, or at the one after it once that child has finished; a child that failed
// after being resumed is tried again at the next tick. Finished when every child
// finished (also with no children), Failed when a child failed, InProgress while one
// runs. Its priority is the sum of its children's.

#include "battle/ai/Composite.h"

namespace BehaviorTree {

class Sequence : public Composite {
 public:
  explicit Sequence(AIControllerView* controller) : Composite(controller, Kind::Sequence) {}

  TaskState Tick(float deltaTime) final;
  float EvaluatePriority() override;
};

}  // namespace BehaviorTree
