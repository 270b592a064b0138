/*
 * Runs one behaviour-tree node per call: Update checks the decorators, weighs an idle node against
 * the tree's running leaf, then ticks it and stores the result. That stored state tells the next
 * Update, and other nodes through mRoot, whether something is running. The loops read the link
 * table rather than the owning lists, so RebuildLinks must follow every change of a list.
 */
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
#include "battle/ai/Service.h"
#include "platform/TypeName.h"

namespace BehaviorTree {

namespace {

// A decorator's ConditionCheck, called directly for the final kinds: one call site
// serves every kind of every node, so the virtual call there is mostly mispredicted.
[[gnu::always_inline]] inline bool CheckCondition(Decorator& decorator) {
  // The casts are unchecked: a decorator may carry one of these kinds only if it really is of the
  // class named here.
  switch (decorator.kind()) {
    case Decorator::Kind::Other:
      break;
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

// A node is its own root until Initialize, so Update can follow mRoot before the tree is numbered.
Task::Task(AIControllerView* controller) : mRoot(this), mController(controller) {}

Task::Task(AIControllerView* controller, Kind kind) : mRoot(this), mKind(kind), mController(controller) {}

// Defined here, where Decorator and Service are complete types, as their unique_ptr members need
// for deletion.
Task::~Task() = default;

[[gnu::always_inline]] inline TaskState Task::RunTick(float deltaTime) {
  switch (mKind) {
    case Kind::Selector:
      return static_cast<Selector*>(this)->Selector::Tick(deltaTime);
    case Kind::Sequence:
      return static_cast<Sequence*>(this)->Sequence::Tick(deltaTime);
    case Kind::LoopSequence:
      return static_cast<LoopSequence*>(this)->LoopSequence::Tick(deltaTime);
    case Kind::PrioritySelector:
      return static_cast<PrioritySelector*>(this)->PrioritySelector::Tick(deltaTime);
    case Kind::Other:
      break;
  }
  return Tick(deltaTime);
}

// Out of line: most updates are of nodes without decorators, which then need none of
// the registers the walk takes.
[[gnu::noinline]] Task::Gate Task::CheckDecorators(bool running) {
  Gate gate = Gate::Run;
  const size_t count = mDecoratorCount;
  for (size_t i = 0; i < count; ++i) {
    Decorator& decorator = *mDecoratorAt[i].decorator;
    const bool met = CheckCondition(decorator);
    decorator.mLastCheckResult = met;
    if (met) {
      // Only a provisional answer: a later decorator can still block or abort the node.
      if (decorator.mAbortSubsequenceWhenConditionMet) gate = Gate::CutIn;
      continue;
    }
    // The comparison is strict and uses the priority left by the last tick: at 10, level 10 keeps
    // running and 11 aborts; an act at 11 needs 12. Returning early leaves later decorators
    // unchecked this frame, so their stored results stay old.
    if (running && decorator.mAbortSelfWhenConditionNotMet > mAbortPriority) return Gate::Aborted;
    if (!running && decorator.mBlockSelfWhenConditionNotMet) return Gate::Blocked;
  }
  return gate;
}

TaskState Task::Update(float deltaTime) {
  const bool running = mCurrentState == TaskState::InProgress;
  bool mayCutIn = false;
  if (mDecoratorCount != 0) {
    switch (CheckDecorators(running)) {
      case Gate::Run:
        break;
      case Gate::CutIn:
        mayCutIn = true;
        break;
      case Gate::Blocked:
        return TaskState::Failed;
      case Gate::Aborted:
        OnAbort();
        mCurrentState = TaskState::Finished;
        // Finished rather than Failed makes a Selector parent stop here instead of trying its next
        // child.
        return TaskState::Finished;
    }
  }

  // The root stores its state only after its tick, so during its first run this test is skipped.
  // Otherwise ids decide: with leaf 7 running, idle node 3 fails unless it may cut in, while idle
  // node 9 passes.
  if (!running && mRoot->mCurrentState == TaskState::InProgress) {
    if (mayCutIn) {
      mRoot->Abort(TaskState::Finished);
    } else if (const Task* leaf = mRoot->SearchForInProgressTask(); leaf && leaf->mTaskID > mTaskID) {
      return TaskState::Failed;
    }
  }

  // Reset before the tick, which may raise it: a Selector copies its running child's value, so
  // decorators higher up respect that child's priority.
  mAbortPriority = defaultAbortPriority;
  mCurrentState = RunTick(deltaTime);
  return mCurrentState;
}

void Task::RebuildLinks() {
  const size_t total = mDecorators.size() + mServices.size() + mChildren.size();
  Link* table = mLinks;
  // Two decorators, one service and four children make 7 links and stay inline; 9 links go to the
  // vector, whose resize may move them, so all three pointers are set again below.
  if (total > kInlineLinks) {
    mMoreLinks.resize(total);
    table = mMoreLinks.data();
  }
  size_t at = 0;
  mDecoratorAt = table + at;
  for (const auto& decorator : mDecorators) table[at++].decorator = decorator.get();
  mServiceAt = table + at;
  for (const auto& service : mServices) table[at++].service = service.get();
  mChildAt = table + at;
  for (const auto& child : mChildren) table[at++].task = child.get();
  mDecoratorCount = static_cast<uint16_t>(mDecorators.size());
  mServiceCount = static_cast<uint16_t>(mServices.size());
  mChildCount = static_cast<uint16_t>(mChildren.size());
}

void Task::Abort(TaskState state) {
  // OnAbort runs while the state still reads InProgress; an idle node only has its state replaced.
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

// PrioritySelector picks only values above 0, so a node keeping this base is not chosen by it.
float Task::EvaluatePriority() { return 0.0f; }

// typeid on a polymorphic reference yields the object's actual class, not Task.
std::string Task::TypeName(const Task& task) { return TypeName::Unqualified(typeid(task)); }

}  // namespace BehaviorTree
