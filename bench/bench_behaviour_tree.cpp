// Behaviour-tree speed, and proof that ticking a built tree never touches the heap:
// - BM_BattleShapedTree: one frame of a tree shaped like a unit's battle tree (a root
//   selector with two services, an act sequence under three blackboard conditions with
//   a priority selector of acts, a move sequence with a loop), its services switching
//   the target between two units so that acts start, hold, get aborted and cut in.
// Every global allocation is counted; the benchmark stops with an error when its loop
// allocates, and reports its allocations per frame (0).

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "AllocationCount.h"
#include "battle/ai/AIControllerView.h"
#include "battle/ai/Blackboard.h"
#include "battle/ai/DecoratorBlackboardEntrySet.h"
#include "battle/ai/DecoratorBlackboardEntrySetAndAlive.h"
#include "battle/ai/DecoratorBlackboardEntrySetAndUnchanged.h"
#include "battle/ai/DecoratorRangeCheck.h"
#include "battle/ai/LoopSequence.h"
#include "battle/ai/PrioritySelector.h"
#include "battle/ai/Selector.h"
#include "battle/ai/Sequence.h"
#include "core/MathU.h"
#include "support/BattleTestViews.h"

namespace {

using namespace BehaviorTree;

constexpr float kFrame = 1.0f / 30.0f;

class BenchController : public AIControllerView {
 public:
  Blackboard& blackboard() override { return mBoard; }
  BattlePawnView* pawn() const override { return mSelf; }
  float weaponMaxRange() const override { return 2.0f; }
  float ModelRadius(const BattlePawnView&) const override { return 0.5f; }
  AbilityRange RangeOf(const BattleAbilityView&) const override { return {}; }
  bool inspected() const override { return false; }

  Blackboard mBoard;
  BattlePawnView* mSelf = nullptr;
};

// What the tree did, to show that the frames measured start, hold and abort acts.
struct Activity {
  long starts = 0;
  long aborts = 0;
  long reroutes = 0;
};

// Runs for a while, then finishes; an act holds at the acting priority.
class TimedTask : public Task {
 public:
  TimedTask(AIControllerView* controller, Activity& activity, float duration, float wanted, bool acting)
      : Task(controller), mActivity(activity), mDuration(duration), mWanted(wanted), mActing(acting) {}
  TaskState Tick(float deltaTime) override {
    if (mCurrentState != TaskState::InProgress) {
      mTimer = 0.0f;
      if (mActing) ++mActivity.starts;
    }
    mTimer += deltaTime;
    if (mTimer >= mDuration) return TaskState::Finished;
    if (mActing) mAbortPriority = actingAbortPriority;
    return TaskState::InProgress;
  }
  void OnAbort() override { ++mActivity.aborts; }
  float EvaluatePriority() override {
    mPriority = mWanted;
    return mWanted;
  }

 private:
  Activity& mActivity;
  float mTimer = 0.0f;
  float mDuration;
  float mWanted;
  bool mActing;
};

// Publishes one of two targets in turn, with the selected ability and a radius.
class PickService : public Service {
 public:
  PickService(AIControllerView* controller, TestUnit* a, TestUnit* b, TestAbility* ability)
      : Service(controller, 0.3f, 0.0f), mA(a), mB(b), mAbility(ability) {}
  void Evaluate() override {
    Blackboard& board = mController->blackboard();
    if (++mCount % 11 == 0) {
      board.RemoveEntry(BlackboardKey::TargetPawn);
      return;
    }
    board.ModifyClassEntry(BlackboardKey::TargetPawn, (mCount / 4) % 2 ? mA : mB);
    board.ModifyClassEntry(BlackboardKey::SelectedAbility, mAbility);
    board.ModifyFloatEntry(BlackboardKey::TargetRadius, 0.5f);
  }

 private:
  TestUnit* mA;
  TestUnit* mB;
  TestAbility* mAbility;
  int mCount = 0;
};

// Publishes a place to stand near the target and tells its subscribers.
class PlaceService : public Service {
 public:
  using Service::Service;
  void Evaluate() override {
    BattlePawnView* target = nullptr;
    if (!mController->blackboard().RetrieveClassEntry(BlackboardKey::TargetPawn, target)) return;
    mController->blackboard().ModifyVectorEntry(BlackboardKey::TargetPosition, target->position());
    RaiseOnEvaluated();
  }
};

struct Tree {
  Tree() : near(100.0f, 100.0f), far(100.0f, 100.0f), self(100.0f, 100.0f) {
    near.mPosition = {2.0f, 0.0f, 0.0f};
    far.mPosition = {9.0f, 0.0f, 0.0f};
    controller.mSelf = &self;
    AIControllerView* c = &controller;

    root.AddService(std::make_unique<PickService>(c, &near, &far, &ability));
    auto* place = root.AddService(std::make_unique<PlaceService>(c, 0.2f, 0.0f));
    place->OnServiceEvaluated.Subscribe([this] { ++activity.reroutes; });

    auto* act = root.Append(std::make_unique<Sequence>(c));
    auto* alive = act->AddDecorator(std::make_unique<DecoratorBlackboardEntrySetAndAlive>(c));
    alive->bbKey = BlackboardKey::TargetPawn;
    alive->SetAbortSelfWhenConditionNotMet(Task::actingAbortPriority);
    act->AddDecorator(std::make_unique<DecoratorBlackboardEntrySetAndUnchanged>(c))->bbKey = BlackboardKey::TargetPawn;
    auto* range = act->AddDecorator(std::make_unique<DecoratorRangeCheck>(c));
    range->bbKeyTarget = BlackboardKey::TargetPawn;
    range->SetAbortSelfWhenConditionNotMet(Task::actingAbortPriority);
    range->SetAbortSubsequenceWhenConditionMet(true);
    act->Append(std::make_unique<TimedTask>(c, activity, 0.2f, 0.0f, false));
    auto* acts = act->Append(std::make_unique<PrioritySelector>(c));
    acts->AddService(std::make_unique<PlaceService>(c, 3.0f, 1.0f))->SetTimerOffset(5.0f);
    acts->Append(std::make_unique<TimedTask>(c, activity, 0.5f, 1.0f, true));
    acts->Append(std::make_unique<TimedTask>(c, activity, 1.0f, 0.25f, false));

    auto* move = root.Append(std::make_unique<Sequence>(c));
    auto* set = move->AddDecorator(std::make_unique<DecoratorBlackboardEntrySet>(c));
    set->bbKey = BlackboardKey::TargetPawn;
    set->bbKey2 = BlackboardKey::TargetPosition;
    set->SetAbortSelfWhenConditionNotMet(std::numeric_limits<int32_t>::max());
    set->SetAbortSubsequenceWhenConditionMet(true);
    move->Append(std::make_unique<TimedTask>(c, activity, 0.2f, 0.0f, false));
    move->Append(std::make_unique<LoopSequence>(c))
        ->Append(std::make_unique<TimedTask>(c, activity, 0.8f, 0.0f, false));
    root.Initialize();
  }

  TestUnit near;
  TestUnit far;
  TestUnit self;
  TestAbility ability;
  BenchController controller;
  Activity activity;
  Selector root{&controller};
};

void BM_BattleShapedTree(benchmark::State& state) {
  MathU::SrandSeq(7);
  Tree tree;
  for (int i = 0; i < 300; ++i) tree.root.Update(kFrame);  // every entry written once
  {
    const bench::AllocationCount count(state, "allocs_per_frame", 1, "a tree frame allocated on the heap");
    for (auto _ : state) benchmark::DoNotOptimize(tree.root.Update(kFrame));
  }
  state.counters["act_starts"] = static_cast<double>(tree.activity.starts);
  state.counters["aborts"] = static_cast<double>(tree.activity.aborts);
  state.counters["reroutes"] = static_cast<double>(tree.activity.reroutes);
}
BENCHMARK(BM_BattleShapedTree);

}  // namespace
