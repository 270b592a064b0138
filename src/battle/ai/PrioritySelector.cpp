#include "battle/ai/PrioritySelector.h"

#include "battle/ai/AIControllerView.h"
#include "platform/Log.h"

namespace BehaviorTree {

// Out of line: Task::Update calls it directly, and inlined there it would make every
// node's update save and restore the registers it needs.
[[gnu::noinline]] TaskState PrioritySelector::Tick(float deltaTime) {
  ProcessServices(deltaTime);

  if (mInProgressTaskIndex >= 0) {
    Task& child = *mChildAt[mInProgressTaskIndex].task;
    const TaskState result = child.Update(deltaTime);
    if (result != TaskState::InProgress) {
      mInProgressTaskIndex = -1;
      return result;
    }
    mAbortPriority = child.abortPriority();
    return TaskState::InProgress;
  }

  int32_t picked = -1;
  float best = 0.0f;
  for (size_t i = 0; i < mChildCount; ++i) {
    const float wanted = mChildAt[i].task->EvaluatePriority();
    if (wanted > best) {
      best = wanted;
      picked = static_cast<int32_t>(i);
    }
  }
  if (picked < 0) return TaskState::Failed;
  mInProgressTaskIndex = picked;
  if (mController && mController->inspected()) {
    Log::Info("{0} Picked", TypeName(*mChildAt[picked].task));
  }
  return TaskState::InProgress;
}

float PrioritySelector::EvaluatePriority() { return MaxOfChildPriorities(); }

}  // namespace BehaviorTree
