#include "battle/ai/Selector.h"

namespace BehaviorTree {

// Out of line: Task::Update calls it directly, and inlined there it would make every
// node's update save and restore the registers it needs.
[[gnu::noinline]] TaskState Selector::Tick(float deltaTime) {
  ProcessServices(deltaTime);
  TaskState result = TaskState::Failed;
  const size_t count = mChildCount;
  for (size_t i = 0; i < count; ++i) {
    Task& child = *mChildAt[i].task;
    result = child.Update(deltaTime);
    if (result == TaskState::InProgress) mAbortPriority = child.abortPriority();
    if (result != TaskState::Failed) break;
  }
  return result;
}

float Selector::EvaluatePriority() { return MaxOfChildPriorities(); }

}  // namespace BehaviorTree
