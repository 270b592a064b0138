/*
 * Runs children in order, resuming at the one left in progress, and passes aborts, searches and
 * initialization down the tree. mInProgressTaskIndex carries the position between RunInOrder
 * calls; -1 means start at the first child.
 */
#include "battle/ai/Composite.h"

#include <algorithm>

namespace BehaviorTree {

Composite::~Composite() = default;

void Composite::OnAbort() {
  for (const auto& child : children()) child->Abort(TaskState::Finished);
  mInProgressTaskIndex = -1;
}

Task* Composite::SearchForInProgressTask() {
  for (const auto& child : children()) {
    // Goes by the child's own state, not the stored index, and stops at the first running child
    // even if its search gives null.
    if (child->currentState() == TaskState::InProgress) return child->SearchForInProgressTask();
  }
  return nullptr;
}

int32_t Composite::Initialize(int32_t seed, Task* root) {
  int32_t next = Task::Initialize(seed, root);
  for (const auto& child : children()) next = child->Initialize(next, root);
  return next;
}

TaskState Composite::RunInOrder(float deltaTime) {
  const int32_t count = mChildCount;
  int32_t index = 0;
  if (mInProgressTaskIndex >= 0) {
    // A child that finished since the last call is not run again: if child 1 of two has finished,
    // index becomes 2, the loop is skipped and the result is Finished.
    const bool done = mChildAt[mInProgressTaskIndex].task->currentState() == TaskState::Finished;
    index = done ? mInProgressTaskIndex + 1 : mInProgressTaskIndex;
  }
  TaskState result = TaskState::Finished;
  while (result == TaskState::Finished && index < count) {
    Task& child = *mChildAt[index].task;
    result = child.Update(deltaTime);
    if (result == TaskState::InProgress) {
      mInProgressTaskIndex = index;
      mAbortPriority = child.abortPriority();
      break;
    }
    ++index;
  }
  if (index >= count) mInProgressTaskIndex = -1;
  return result;
}

float Composite::SumOfChildPriorities() {
  float sum = 0.0f;
  for (const auto& child : children()) sum += child->EvaluatePriority();
  mPriority = sum;
  return sum;
}

float Composite::MaxOfChildPriorities() {
  float best = 0.0f;
  for (const auto& child : children()) best = std::max(best, child->EvaluatePriority());
  mPriority = best;
  return best;
}

}  // namespace BehaviorTree
