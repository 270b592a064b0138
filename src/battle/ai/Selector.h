#pragma once
// Selector: runs its children from the first while they fail and answers with the last
// result (Failed when every child failed or there are none). It does not remember its
// running child: it starts from the first child at every tick, and pre-emption keeps an
// earlier child from starting while a later one runs. Its priority is the largest of 0
// and its children's.

#include "battle/ai/Composite.h"

namespace BehaviorTree {

class Selector : public Composite {
 public:
  explicit Selector(AIControllerView* controller) : Composite(controller, Kind::Selector) {}

  TaskState Tick(float deltaTime) final;
  float EvaluatePriority() override;
};

}  // namespace BehaviorTree
