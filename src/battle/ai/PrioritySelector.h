#pragma once
// PrioritySelector: while a child runs, runs it and forgets it once it stops (answering
// with its result). Otherwise it asks every child for its priority and picks the first
// with the highest value above 0, answering InProgress without ticking it: the picked
// child first runs at the next tick. Failed when no child wants to run. Its priority
// is the largest of 0 and its children's.

#include "battle/ai/Composite.h"

namespace BehaviorTree {

class PrioritySelector : public Composite {
 public:
  explicit PrioritySelector(AIControllerView* controller) : Composite(controller, Kind::PrioritySelector) {}

  TaskState Tick(float deltaTime) final;
  float EvaluatePriority() override;
};

}  // namespace BehaviorTree
