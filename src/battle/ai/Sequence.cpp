#include "battle/ai/Sequence.h"

namespace BehaviorTree {

// Out of line: Task::Update calls it directly, and inlined there it would make every
// node's update save and restore the registers it needs.
[[gnu::noinline]] TaskState Sequence::Tick(float deltaTime) {
  ProcessServices(deltaTime);
  return RunInOrder(deltaTime);
}

float Sequence::EvaluatePriority() { return SumOfChildPriorities(); }

}  // namespace BehaviorTree
