#include "battle/ai/LoopSequence.h"

namespace BehaviorTree {

// Out of line: Task::Update calls it directly, and inlined there it would make every
// node's update save and restore the registers it needs.
[[gnu::noinline]] TaskState LoopSequence::Tick(float deltaTime) {
  ProcessServices(deltaTime);
  return RunInOrder(deltaTime) == TaskState::Failed ? TaskState::Failed : TaskState::InProgress;
}

float LoopSequence::EvaluatePriority() { return SumOfChildPriorities(); }

}  // namespace BehaviorTree
