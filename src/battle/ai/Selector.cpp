#include "battle/ai/Selector.h"

namespace BehaviorTree {

TaskState Selector::Tick(float deltaTime) {
  ProcessServices(deltaTime);
  TaskState result = TaskState::Failed;
  for (const auto& child : mChildren) {
    result = child->Update(deltaTime);
    if (result == TaskState::InProgress) mAbortPriority = child->abortPriority();
    if (result != TaskState::Failed) break;
  }
  return result;
}

float Selector::EvaluatePriority() { return MaxOfChildPriorities(); }

}  // namespace BehaviorTree
