#include "battle/ai/Task.h"

#include <typeinfo>

#include "battle/ai/Decorator.h"
#include "battle/ai/DecoratorBlackboardEntrySetAndAlive.h"
#include "battle/ai/DecoratorBlackboardEntrySetAndUnchanged.h"
#include "battle/ai/DecoratorRangeCheck.h"
#include "battle/ai/LoopSequence.h"
#include "battle/ai/PrioritySelector.h"
#include "battle/ai/Selector.h"
#include "battle/ai/Sequence.h"
#include "platform/TypeName.h"

namespace BehaviorTree {

namespace {

// A decorator's ConditionCheck, called directly for the final kinds: one call site
// serves every kind of every node, so the virtual call there is mostly mispredicted.
[[gnu::always_inline]] inline bool CheckCondition(Decorator& decorator) {
  switch (decorator.kind()) {
    case Decorator::Kind::Other: break;
    case Decorator::Kind::EntrySetAndAlive:
      return static_cast<DecoratorBlackboardEntrySetAndAlive&>(decorator)
          .DecoratorBlackboardEntrySetAndAlive::ConditionCheck();
    case Decorator::Kind::EntrySetAndUnchanged:
      return static_cast<DecoratorBlackboardEntrySetAndUnchanged&>(decorator)
          .DecoratorBlackboardEntrySetAndUnchanged::ConditionCheck();
    case Decorator::Kind::RangeCheck:
      return static_cast<DecoratorRangeCheck&>(decorator).DecoratorRangeCheck::ConditionCheck();
  }
  return decorator.ConditionCheck();
}

}  // namespace

Task::Task(AIControllerView* controller) : mRoot(this), mController(controller) {}

Task::Task(AIControllerView* controller, Kind kind) : mRoot(this), mKind(kind), mController(controller) {}

Task::~Task() = default;

[[gnu::always_inline]] inline TaskState Task::RunTick(float deltaTime) {
  switch (mKind) {
    case Kind::Selector: return static_cast<Selector*>(this)->Selector::Tick(deltaTime);
    case Kind::Sequence: return static_cast<Sequence*>(this)->Sequence::Tick(deltaTime);
    case Kind::LoopSequence: return static_cast<LoopSequence*>(this)->LoopSequence::Tick(deltaTime);
    case Kind::PrioritySelector: return static_cast<PrioritySelector*>(this)->PrioritySelector::Tick(deltaTime);
    case Kind::Other: break;
  }
  return Tick(deltaTime);
}

TaskState Task::Update(float deltaTime) {
  const bool running = mCurrentState == TaskState::InProgress;
  bool mayCutIn = false;
  for (const auto& decorator : decorators()) {
    const bool met = CheckCondition(*decorator);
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
  mCurrentState = RunTick(deltaTime);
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
