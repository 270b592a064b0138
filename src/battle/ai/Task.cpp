#include "battle/ai/Task.h"

#include <typeinfo>

#include "battle/ai/Decorator.h"
#include "platform/TypeName.h"

namespace BehaviorTree {

Task::Task(AIControllerView* controller) : mController(controller), mRoot(this) {}

Task::~Task() = default;

TaskState Task::Update(float deltaTime) {
  const bool running = mCurrentState == TaskState::InProgress;
  bool mayCutIn = false;
  for (const auto& decorator : mDecorators) {
    const bool met = decorator->ConditionCheck();
    decorator->mLastCheckResult = met;
    if (met) {
      if (decorator->mAbortSubsequenceWhenConditionMet) mayCutIn = true;
      continue;
    }
    if (running && decorator->mAbortSelfWhenConditionNotMet > mAbortPriority) {
      OnAbort();
      mCurrentState = TaskState::Finished;
      return TaskState::Finished;
    }
    if (!running && decorator->mBlockSelfWhenConditionNotMet) return TaskState::Failed;
  }

  if (!running && mRoot->mCurrentState == TaskState::InProgress) {
    if (mayCutIn) {
      mRoot->Abort(TaskState::Finished);
    } else if (const Task* leaf = mRoot->SearchForInProgressTask(); leaf && leaf->mTaskID > mTaskID) {
      return TaskState::Failed;
    }
  }

  mAbortPriority = defaultAbortPriority;
  mCurrentState = Tick(deltaTime);
  return mCurrentState;
}

void Task::Abort(TaskState state) {
  if (mCurrentState == TaskState::InProgress) OnAbort();
  mCurrentState = state;
}

TaskState Task::Tick(float) { return TaskState::Finished; }

void Task::OnAbort() {}

Task* Task::SearchForInProgressTask() { return mCurrentState == TaskState::InProgress ? this : nullptr; }

int32_t Task::Initialize(int32_t seed, Task* root) {
  mTaskID = seed;
  mRoot = root;
  return seed + 1;
}

float Task::EvaluatePriority() { return 0.0f; }

std::string Task::TypeName(const Task& task) {
  return TypeName::Unqualified(typeid(task));
}

}  // namespace BehaviorTree
