// The behaviour-tree engine: numbering, the composites' results and resumption,
// decorators blocking and aborting by priority, pre-emption by task id and cutting in,
// services on their intervals and the seeded draws they take, and the blackboard with
// the decorator kinds that read it.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/BattleTestViews.h"

namespace {

using namespace BehaviorTree;
using State = TaskState;

// Four frames add up to exactly 0.25 s, which lets the service tests tell a timer that has reached
// its interval from one that has passed it.
constexpr float kBehaviourTreeFrame = 1.0f / 16.0f;  // exact in binary
// As an abort level this lies above both running priorities used here, 10 and 11, so a failed
// condition stops even a node that is acting.
constexpr int32_t kAlways = std::numeric_limits<int32_t>::max();

// Answers the nodes' questions from plain fields that a test sets directly. Tests make one per
// case, so no blackboard entry is carried from one case into the next.
class FakeController : public AIControllerView {
 public:
  Blackboard& blackboard() override { return mBoard; }
  BattlePawnView* pawn() const override { return mPawn; }
  float weaponMaxRange() const override { return mWeaponRange; }
  float ModelRadius(const BattlePawnView& unit) const override {
    // A unit without an entry counts as a point with radius 0, so tests that do not measure
    // distances can leave the map empty.
    const auto found = mRadii.find(&unit);
    return found == mRadii.end() ? 0.0f : found->second;
  }
  AbilityRange RangeOf(const BattleAbilityView&) const override { return mAbilityRange; }
  bool inspected() const override { return mInspected; }

  Blackboard mBoard;
  BattlePawnView* mPawn = nullptr;
  float mWeaponRange = 2.0f;
  std::map<const BattlePawnView*, float> mRadii;
  AbilityRange mAbilityRange;
  bool mInspected = false;
};

// A leaf that answers from a script, one result per tick, then mThen; while it runs it
// takes mRunningAbortPriority, as an act does.
class ScriptedTask : public Task {
 public:
  // With the defaults the leaf finishes at each tick. A script of {InProgress, Failed} with
  // Finished as the rest answers running, failed, then finished from the third tick on.
  ScriptedTask(AIControllerView* controller, std::deque<State> script = {}, State then = State::Finished)
      : Task(controller), mScript(std::move(script)), mThen(then) {}

  State Tick(float) override {
    ++mTicks;
    State result = mThen;
    if (!mScript.empty()) {
      result = mScript.front();
      mScript.pop_front();
    }
    // Raised only by a tick that stays in progress. The decorators of the next update compare
    // their abort level with this value, so a changed mRunningAbortPriority takes effect one
    // update later.
    if (result == State::InProgress) mAbortPriority = mRunningAbortPriority;
    // Called after the answer is settled, so a callback may change the script or add nodes to the
    // tree without altering what this tick returns.
    if (mOnTick) mOnTick();
    return result;
  }
  void OnAbort() override { ++mAborts; }
  // Stands in for the base evaluation, so it has to store mPriority itself: composites and tests
  // read it back through priority(). The chosen unit goes through SetTargetPawn even when it is
  // null, which clears an earlier choice.
  float EvaluatePriority() override {
    mPriority = mWanted;
    SetTargetPawn(mChoice);
    return mWanted;
  }

  std::deque<State> mScript;
  BattlePawnView* mChoice = nullptr;
  State mThen;
  int32_t mRunningAbortPriority = defaultAbortPriority;
  float mWanted = 0.0f;
  int mTicks = 0;
  int mAborts = 0;
  std::function<void()> mOnTick;
};

// A condition the test switches by hand. The count of checks shows whether the node got as far as
// this decorator or stopped at one before it.
class SwitchDecorator : public Decorator {
 public:
  explicit SwitchDecorator(AIControllerView* controller, bool met = true) : Decorator(controller), mMet(met) {}
  bool ConditionCheck() override {
    ++mChecks;
    return mMet;
  }
  bool mMet;
  int mChecks = 0;
};

// Counts its evaluations. Setting mExtra makes it ask for one at once, whatever its timer says,
// and the callback lets a test look at the tree in that moment.
class CountingService : public Service {
 public:
  using Service::Service;
  bool NeedExtraReevaluation() override { return mExtra; }
  void Evaluate() override {
    ++mEvaluations;
    if (mOnEvaluate) mOnEvaluate();
  }
  bool mExtra = false;
  int mEvaluations = 0;
  std::function<void()> mOnEvaluate;
};

// Puts the controller in front of the other arguments, as the node constructors expect it. The
// node is handed over to Append, AddService or AddDecorator, which return a plain pointer; that
// pointer is good for as long as the tree lives.
template <class T, class... Args>
std::unique_ptr<T> BehaviourTreeMake(FakeController& controller, Args&&... args) {
  return std::make_unique<T>(&controller, std::forward<Args>(args)...);
}

// Lists a node before its children and the children from first to last, the same order in which
// Initialize gives out ids. A leaf is no Composite, so the walk ends there.
void Collect(Task& task, std::vector<Task*>& out) {
  out.push_back(&task);
  if (auto* composite = dynamic_cast<Composite*>(&task)) {
    for (const auto& child : composite->children()) Collect(*child, out);
  }
}

// ---- Tree structure and composites ----

TEST(BehaviourTreeTest, AFreshTreeIsIdleNumberedDepthFirstAndShareItsRoot) {
  FakeController c;
  Selector root(&c);
  auto* sequence = root.Append(BehaviourTreeMake<Sequence>(c));
  sequence->Append(BehaviourTreeMake<ScriptedTask>(c));
  sequence->Append(BehaviourTreeMake<ScriptedTask>(c));
  auto* picker = root.Append(BehaviourTreeMake<PrioritySelector>(c));
  picker->Append(BehaviourTreeMake<ScriptedTask>(c));
  root.Append(BehaviourTreeMake<LoopSequence>(c));
  root.Append(BehaviourTreeMake<ScriptedTask>(c));

  // Numbering starts at the 1 passed in: root 1, sequence 2, its leaves 3 and 4, picker 5, its
  // leaf 6, loop 7 and the last leaf 8. That leaves 9 as the id a following tree could start from.
  EXPECT_EQ(root.Initialize(1, &root), 9);  // the next free id
  std::vector<Task*> nodes;
  Collect(root, nodes);
  ASSERT_EQ(nodes.size(), 8u);
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i]->taskID(), static_cast<int32_t>(i) + 1);
    EXPECT_EQ(nodes[i]->root(), &root);
    EXPECT_EQ(nodes[i]->currentState(), State::Finished);
  }
}

// One row of the table below. The ticks list needs an entry for each child, since the check reads
// it by the child's index.
struct CompositeCase {
  const char* name;
  std::function<std::unique_ptr<Composite>(FakeController&)> make;
  std::vector<State> children;  // what each child answers at every tick
  int frames;
  State expected;          // at every one of the frames
  std::vector<int> ticks;  // of each child, after the frames
};

TEST(BehaviourTreeTest, CompositesAnswerFromTheirChildren) {
  const auto sequence = [](FakeController& c) { return BehaviourTreeMake<Sequence>(c); };
  const auto loop = [](FakeController& c) { return BehaviourTreeMake<LoopSequence>(c); };
  const auto selector = [](FakeController& c) { return BehaviourTreeMake<Selector>(c); };
  const auto picker = [](FakeController& c) { return BehaviourTreeMake<PrioritySelector>(c); };
  // The loop rows show that a loop goes round at most once per update: with two finishing children
  // and two frames each child is ticked twice, instead of the loop spinning on within one frame.
  // An empty loop stays in progress for the same reason, while an empty sequence has nothing left
  // to do and finishes.
  const CompositeCase cases[] = {
      {"empty sequence", sequence, {}, 1, State::Finished, {}},
      {"empty loop", loop, {}, 1, State::InProgress, {}},
      {"empty selector", selector, {}, 1, State::Failed, {}},
      {"empty priority selector", picker, {}, 1, State::Failed, {}},
      {"sequence of finishers", sequence, {State::Finished, State::Finished}, 2, State::Finished, {2, 2}},
      {"sequence stops at a failure",
       sequence,
       {State::Finished, State::Failed, State::Finished},
       1,
       State::Failed,
       {1, 1, 0}},
      {"selector stops at the first success",
       selector,
       {State::Failed, State::Finished, State::Failed},
       1,
       State::Finished,
       {1, 1, 0}},
      {"selector of failures", selector, {State::Failed, State::Failed}, 1, State::Failed, {1, 1}},
      {"loop restarts its finished child", loop, {State::Finished}, 3, State::InProgress, {3}},
      {"loop runs through and around", loop, {State::Finished, State::Finished}, 2, State::InProgress, {2, 2}},
      {"loop fails with its child", loop, {State::Finished, State::Failed}, 1, State::Failed, {1, 1}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // A controller and a tree of their own for each row, so that neither a resume index nor a
    // board entry is left over from the row before.
    FakeController c;
    auto root = test.make(c);
    std::vector<ScriptedTask*> children;
    for (State answer : test.children)
      children.push_back(root->Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, answer)));
    root->Initialize();
    for (int frame = 0; frame < test.frames; ++frame)
      EXPECT_EQ(root->Update(kBehaviourTreeFrame), test.expected) << frame;
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->mTicks, test.ticks[i]) << "child " << i;
  }
}

TEST(BehaviourTreeTest, SequenceResumesAtItsRunningChildAndRetriesOneThatFailed) {
  FakeController c;
  Sequence root(&c);
  auto* first = root.Append(BehaviourTreeMake<ScriptedTask>(c));
  // The script covers the first three updates: running, running, failed. From the fourth on this
  // child finishes, so the sequence can get past it to the third.
  auto* second = root.Append(BehaviourTreeMake<ScriptedTask>(
      c, std::deque<State>{State::InProgress, State::InProgress, State::Failed}, State::Finished));
  // Set apart from the default so that the check on the root's abort priority shows a copied value
  // and not the root's own starting one.
  second->mRunningAbortPriority = Task::actingAbortPriority;
  auto* third = root.Append(BehaviourTreeMake<ScriptedTask>(c));
  root.Initialize();

  // Reads the counters anew at each call, so the same lambda serves after each update.
  const auto ticks = [&] { return std::vector<int>{first->mTicks, second->mTicks, third->mTicks}; };
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  EXPECT_EQ(root.abortPriority(), Task::actingAbortPriority);  // copied from the running child
  EXPECT_EQ(root.inProgressTaskIndex(), 1);
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 2, 0}));  // resumed without the first
  // A failure leaves the running index at the second child. That is why the next update begins
  // there and the first child stays at one tick, until the whole sequence has finished and the
  // index is back at -1.
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Failed);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 3, 0}));
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Finished);  // the failed child again, then the rest
  EXPECT_EQ(ticks(), (std::vector<int>{1, 4, 1}));
  EXPECT_EQ(root.inProgressTaskIndex(), -1);
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Finished);  // over: from the start
  EXPECT_EQ(ticks(), (std::vector<int>{2, 5, 2}));
}

// A composite reads its children and services where their lists keep them: appending
// many (the lists move as they grow) leaves every one in its place and run in order.
TEST(BehaviourTreeTest, ACompositeRunsEveryChildAndServiceAppendedAsItsListsGrow) {
  // Enough entries to make the lists outgrow their storage several times over.
  constexpr int kCount = 40;
  FakeController c;
  Sequence root(&c);
  std::vector<ScriptedTask*> children;
  std::vector<CountingService*> services;
  std::vector<int> order;
  for (int i = 0; i < kCount; ++i) {
    services.push_back(root.AddService(BehaviourTreeMake<CountingService>(c, 0.25f, 0.0f)));
    children.push_back(root.Append(BehaviourTreeMake<ScriptedTask>(c)));
    // The number is captured by value and the list by reference, so each child writes its own
    // place and the list ends up in running order.
    children.back()->mOnTick = [&order, i] { order.push_back(i); };
    ASSERT_EQ(root.children().size(), children.size());
    ASSERT_EQ(root.services().size(), services.size());
  }
  root.Initialize();
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(root.children()[static_cast<size_t>(i)].get(), children[static_cast<size_t>(i)]);
    EXPECT_EQ(root.services()[static_cast<size_t>(i)].get(), services[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Finished);
  ASSERT_EQ(order.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_EQ(services[static_cast<size_t>(i)]->mEvaluations, 1) << i;
  }

  // The running child is resumed where the list now keeps it.
  children[kCount - 1]->mScript = {State::InProgress};
  // Added behind the child that is about to run. The sequence stops at that child, so this one has
  // to wait for the update after.
  root.Append(BehaviourTreeMake<ScriptedTask>(c));
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  EXPECT_EQ(root.inProgressTaskIndex(), kCount - 1);
  // The list grows once more while a child is in progress. The sequence remembers that child by
  // its index, and adding at the end does not shift it.
  root.Append(BehaviourTreeMake<ScriptedTask>(c));
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Finished);
  // One tick in the full pass, one that stayed in progress and one on resuming. A restart from the
  // first child would give the same count here, but the index checked above shows where the
  // sequence stood.
  EXPECT_EQ(children[kCount - 1]->mTicks, 3);
}

// A composite's decorators, services and children share one table, written anew at each
// addition: a service and a decorator added while a child runs move the children within
// it, and lists grown in turns past its first line move it; either way every child runs
// once in its place, every service is evaluated and every decorator checked. Both walks
// over children are covered.
TEST(BehaviourTreeTest, ListsGrowingInTurnsAndDuringATickKeepEveryEntryInItsPlace) {
  // The same steps for both kinds of walk, one that goes on after a success and one that goes on
  // after a failure.
  for (const bool selector : {false, true}) {
    SCOPED_TRACE(selector ? "selector" : "sequence");
    FakeController c;
    std::unique_ptr<Composite> root;
    if (selector) {
      root = BehaviourTreeMake<Selector>(c);
    } else {
      root = BehaviourTreeMake<Sequence>(c);
    }
    std::vector<SwitchDecorator*> conditions;
    std::vector<CountingService*> services;
    std::vector<int> order;
    // The answer that makes the walk continue: a selector moves on when a child fails, a sequence
    // when it finishes. With the other answer the walk would end at the first child and the later
    // ones would go untested.
    const State childResult = selector ? State::Failed : State::Finished;
    int children = 0;
    // The next free number is taken at the time of adding and kept in the callback, so children
    // added in a later round continue the count.
    const auto addChild = [&] {
      auto* child = root->Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, childResult));
      const int i = children++;
      child->mOnTick = [&order, i] { order.push_back(i); };
    };
    // Due at every tick.
    const auto addService = [&] {
      services.push_back(root->AddService(BehaviourTreeMake<CountingService>(c, 0.0f, 0.0f)));
    };
    const auto addCondition = [&] { conditions.push_back(root->AddDecorator(BehaviourTreeMake<SwitchDecorator>(c))); };
    // Compares the whole order, so a child that is skipped, run twice or run out of place is
    // noticed. The round is the count expected since the counters were last set to zero, and the
    // order is emptied at the end so that the next call judges a single update.
    const auto expectAllRanOnce = [&](int round) {
      std::vector<int> all;
      for (int i = 0; i < children; ++i) all.push_back(i);
      EXPECT_EQ(order, all);
      for (const SwitchDecorator* condition : conditions) EXPECT_EQ(condition->mChecks, round);
      for (const CountingService* service : services) EXPECT_EQ(service->mEvaluations, round);
      order.clear();
    };
    addCondition();
    addService();
    for (int i = 0; i < 3; ++i) addChild();
    // The reference stays good while the table is rewritten, because the table holds pointers and
    // the node itself does not move.
    auto& first = static_cast<ScriptedTask&>(*root->children()[0]);
    // Replaces the plain callback of the first child for one update: the service and the decorator
    // arrive while the walk stands at child 0, so the walk has to find children 1 and 2 at their
    // new places.
    first.mOnTick = [&] {
      order.push_back(0);
      addService();
      addCondition();
    };
    root->Initialize();

    EXPECT_EQ(root->Update(kBehaviourTreeFrame), childResult);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Decorators and services are handled before the children, so what a child adds has missed its
    // turn in this update and is first used in the next.
    EXPECT_EQ(services.back()->mEvaluations, 0);  // added after the services ran
    EXPECT_EQ(conditions.back()->mChecks, 0);
    // Back to plain recording, as the growing callback would add another pair at each further
    // update.
    first.mOnTick = [&order] { order.push_back(0); };
    order.clear();
    // The entries from the start have been used once and the added ones not at all. Zeroing both
    // lets one expected count stand for the old and the new.
    for (SwitchDecorator* condition : conditions) condition->mChecks = 0;
    for (CountingService* service : services) service->mEvaluations = 0;

    EXPECT_EQ(root->Update(kBehaviourTreeFrame), childResult);
    expectAllRanOnce(1);
    // One entry of each kind per round, so that each kind grows while the others already have
    // entries in the same table.
    for (int i = 0; i < 4; ++i) {
      addCondition();
      addService();
      addChild();
    }
    // Run again so that the four new children get their ids and their root as well.
    root->Initialize();
    for (SwitchDecorator* condition : conditions) condition->mChecks = 0;
    for (CountingService* service : services) service->mEvaluations = 0;
    EXPECT_EQ(root->Update(kBehaviourTreeFrame), childResult);
    expectAllRanOnce(1);
    // Three children at the start and four rounds make 7. Services and decorators each come to 6:
    // one at the start, one added during the tick and four from the rounds.
    EXPECT_EQ(root->children().size(), 7u);
    EXPECT_EQ(root->services().size(), 6u);
    EXPECT_EQ(root->decorators().size(), 6u);
  }
}

// A node reads its decorators where their list keeps them: adding many (the list moves
// as it grows) checks every one in order, and the last unmet one still blocks.
TEST(BehaviourTreeTest, ANodeChecksEveryDecoratorAddedAsItsListGrows) {
  constexpr int kCount = 40;
  FakeController c;
  ScriptedTask node(&c);
  std::vector<SwitchDecorator*> conditions;
  for (int i = 0; i < kCount; ++i) {
    conditions.push_back(node.AddDecorator(BehaviourTreeMake<SwitchDecorator>(c)));
    ASSERT_EQ(node.decorators().size(), conditions.size());
  }
  node.Initialize();
  for (int i = 0; i < kCount; ++i)
    EXPECT_EQ(node.decorators()[static_cast<size_t>(i)].get(), conditions[static_cast<size_t>(i)]);
  // A leaf is used here, so the checks are seen to belong to the node's own update and not to a
  // composite's walk.
  EXPECT_EQ(node.Update(kBehaviourTreeFrame), State::Finished);
  EXPECT_EQ(node.mTicks, 1);
  for (const SwitchDecorator* condition : conditions) EXPECT_EQ(condition->mChecks, 1);

  // Nothing is set on this decorator, so it blocks by default. It stands behind 40 met ones, which
  // are asked a second time before it is reached; the node then fails without being ticked again.
  auto* last = node.AddDecorator(BehaviourTreeMake<SwitchDecorator>(c, false));
  EXPECT_EQ(node.Update(kBehaviourTreeFrame), State::Failed);
  EXPECT_EQ(node.mTicks, 1);
  EXPECT_EQ(last->mChecks, 1);
  EXPECT_FALSE(last->lastCheckResult());
  for (const SwitchDecorator* condition : conditions) EXPECT_EQ(condition->mChecks, 2);
}

TEST(BehaviourTreeTest, PrioritySelectorPicksTheFirstHighestAndRunsItFromTheNextTick) {
  FakeController c;
  PrioritySelector root(&c);
  // Runs for one tick and then finishes, so the picked child can be seen in progress before its
  // end ends the selector too.
  auto* a = root.Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{State::InProgress}, State::Finished));
  auto* b = root.Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, State::Failed));
  auto* low = root.Append(BehaviourTreeMake<ScriptedTask>(c));
  root.Initialize();

  // A priority has to lie above zero to be picked. All three children stand at 0, so there is no
  // candidate and the selector fails without ticking one.
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Failed);  // nobody wants to run at 0
  a->mWanted = -1.0f;
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Failed);  // nor below it

  a->mWanted = 0.5f;
  b->mWanted = 0.5f;
  low->mWanted = 0.25f;
  // The update that makes the choice already reports progress, although the child gets its first
  // tick in the next one. A test that needs a running child below a priority selector therefore
  // takes two updates.
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  EXPECT_EQ(root.inProgressTaskIndex(), 0);  // the first of the tie
  EXPECT_EQ(a->mTicks, 0);                   // picked, not ticked
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  EXPECT_EQ(a->mTicks, 1);
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Finished);  // its end is the selector's answer
  EXPECT_EQ(root.inProgressTaskIndex(), -1);

  // The first child still asks for 0.5, so the later one wins by its higher value and not for want
  // of a rival.
  b->mWanted = 0.75f;  // strictly higher: the later child wins
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  // The failure of the picked child is passed on as it is. There is no second choice within the
  // update, so the first child stays at two ticks even though it still wants to run.
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Failed);
  EXPECT_EQ(b->mTicks, 1);
  EXPECT_EQ(a->mTicks, 2);
  EXPECT_EQ(low->mTicks, 0);
}

TEST(BehaviourTreeTest, PrioritySelectorLogsItsPickOnlyForTheInspectedUnit) {
  FakeController c;
  PrioritySelector root(&c);
  root.Append(BehaviourTreeMake<ScriptedTask>(c))->mWanted = 1.0f;
  root.Initialize();
  std::vector<std::string> lines;
  // The sink writes to a local list, so it is taken out again before the assertions, which may
  // leave the test early.
  const int sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });

  root.Update(kBehaviourTreeFrame);
  // Drops the first pick. Without this the next update would tick the child already chosen, and no
  // second pick would be made that could be logged.
  root.Abort(State::Finished);
  c.mInspected = true;
  root.Update(kBehaviourTreeFrame);
  Log::RemoveSink(sink);

  // Two picks were made but one line came: the first happened while the unit was not inspected.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ScriptedTask Picked"), std::string::npos) << lines[0];
}

// For wants of -2, 0.5 and 0.25 a sequence and a loop add up to -1.25, negative shares included,
// while both selectors take the largest, 0.5. The numbers are exact in binary, so they can be
// compared for equality.
TEST(BehaviourTreeTest, CompositePrioritiesSumOrTakeTheLargestAboveZero) {
  const float wants[] = {-2.0f, 0.5f, 0.25f};
  const std::pair<std::function<std::unique_ptr<Composite>(FakeController&)>, float> cases[] = {
      {[](FakeController& c) { return BehaviourTreeMake<Sequence>(c); }, -1.25f},
      {[](FakeController& c) { return BehaviourTreeMake<LoopSequence>(c); }, -1.25f},
      {[](FakeController& c) { return BehaviourTreeMake<Selector>(c); }, 0.5f},
      {[](FakeController& c) { return BehaviourTreeMake<PrioritySelector>(c); }, 0.5f},
  };
  for (const auto& [make, expected] : cases) {
    FakeController c;
    auto composite = make(c);
    std::vector<ScriptedTask*> children;
    for (float want : wants) {
      children.push_back(composite->Append(BehaviourTreeMake<ScriptedTask>(c)));
      children.back()->mWanted = want;
    }
    EXPECT_EQ(composite->EvaluatePriority(), expected);
    EXPECT_EQ(composite->priority(), expected);
    // The negative want is asked and stored as well, which shows that the selectors do not stop at
    // the first child worth running.
    for (auto* child : children) EXPECT_EQ(child->priority(), child->mWanted);  // every child asked
  }
  FakeController c;
  Selector unwilling(&c);
  unwilling.Append(BehaviourTreeMake<ScriptedTask>(c))->mWanted = -1.0f;
  // The largest is sought from zero upwards, so with a single want of -1 the answer is 0 and not
  // -1. A priority selector above would not pick this node.
  EXPECT_EQ(unwilling.EvaluatePriority(), 0.0f);
}

TEST(BehaviourTreeTest, AbortingATreeAbortsOnlyRunningNodesAndForgetsRunningChildren) {
  FakeController c;
  Selector root(&c);
  auto* sequence = root.Append(BehaviourTreeMake<Sequence>(c));
  auto* done = sequence->Append(BehaviourTreeMake<ScriptedTask>(c));
  auto* picker = sequence->Append(BehaviourTreeMake<PrioritySelector>(c));
  auto* act = picker->Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, State::InProgress));
  // Without a priority above zero the picker would fail and there would be no running node to
  // abort.
  act->mWanted = 1.0f;
  root.Initialize();
  root.Update(kBehaviourTreeFrame);  // the picker picks
  root.Update(kBehaviourTreeFrame);  // the act runs
  ASSERT_EQ(act->currentState(), State::InProgress);
  // The search goes down through the selector, the sequence and the picker, all in progress
  // themselves, and returns the leaf at the bottom.
  ASSERT_EQ(root.SearchForInProgressTask(), act);

  root.Abort(State::Finished);
  std::vector<Task*> nodes;
  Collect(root, nodes);
  for (Task* node : nodes) EXPECT_EQ(node->currentState(), State::Finished) << node->taskID();
  EXPECT_EQ(act->mAborts, 1);
  // This child had finished by itself before the abort, so its OnAbort is not called.
  EXPECT_EQ(done->mAborts, 0);
  EXPECT_EQ(sequence->inProgressTaskIndex(), -1);
  EXPECT_EQ(picker->inProgressTaskIndex(), -1);
  EXPECT_EQ(root.SearchForInProgressTask(), nullptr);
  root.Abort(State::Finished);  // an idle tree: nothing more is aborted
  EXPECT_EQ(act->mAborts, 1);
}

// ---- Decorators and pre-emption ----

struct DecoratorCase {
  const char* name;
  bool running;             // the node runs when the condition fails
  int32_t runningPriority;  // its abort priority while it runs
  int32_t abortLevel;
  bool blocking;
  // What Update returns and what the node stores can differ. A blocked idle node answers Failed to
  // its parent, while its own state stays Finished.
  State expected;
  State stored;
  int ticks;  // during the failing update
  int aborts;
  bool nextChecked;  // the decorator after the failing one was asked
};

TEST(BehaviourTreeTest, AFailedConditionBlocksAnIdleNodeOrAbortsARunningOneByPriority) {
  // While a node runs, a failed condition aborts it if its abort priority is below the decorator's
  // level: 10 against 11 stops it, 11 against 11 does not. The blocking flag matters only for a
  // node that is idle. Once a decorator has aborted or blocked the node, the decorators behind it
  // are not asked.
  const DecoratorCase cases[] = {
      {"an act outlasts level 11", true, 11, 11, true, State::InProgress, State::InProgress, 1, 0, true},
      {"level 11 aborts between acts", true, 10, 11, true, State::Finished, State::Finished, 0, 1, false},
      {"the largest level aborts an act", true, 11, kAlways, true, State::Finished, State::Finished, 0, 1, false},
      {"level 0 never aborts", true, 10, 0, true, State::InProgress, State::InProgress, 1, 0, true},
      {"an idle node is blocked", false, 10, kAlways, true, State::Failed, State::Finished, 0, 0, false},
      {"a non-blocking condition lets it start", false, 10, kAlways, false, State::InProgress, State::InProgress, 1, 0,
       true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    FakeController c;
    ScriptedTask node(&c, {}, State::InProgress);
    node.mRunningAbortPriority = test.runningPriority;
    auto* condition = node.AddDecorator(BehaviourTreeMake<SwitchDecorator>(c));
    condition->SetAbortSelfWhenConditionNotMet(test.abortLevel);
    condition->SetBlockSelfWhenConditionNotMet(test.blocking);
    auto* next = node.AddDecorator(BehaviourTreeMake<SwitchDecorator>(c));
    node.Initialize();
    // The running rows need one update with the condition met, which also lets the node take its
    // running priority. The idle rows go straight to the failing update.
    if (test.running) {
      ASSERT_EQ(node.Update(kBehaviourTreeFrame), State::InProgress);
    }
    // Remembered because that first update already counted a tick and a check in the running rows
    // and none in the idle ones.
    const int ticksBefore = node.mTicks;
    const int checksBefore = next->mChecks;

    condition->mMet = false;
    EXPECT_EQ(node.Update(kBehaviourTreeFrame), test.expected);
    EXPECT_EQ(node.currentState(), test.stored);
    EXPECT_EQ(node.mTicks - ticksBefore, test.ticks);
    EXPECT_EQ(node.mAborts, test.aborts);
    EXPECT_FALSE(condition->lastCheckResult());
    EXPECT_EQ(next->mChecks > checksBefore, test.nextChecked);
  }
}

struct ActHoldCase {
  const char* name;
  std::function<std::unique_ptr<Composite>(FakeController&)> make;
  // The priority selector needs 2, since its first update just picks.
  int startTicks;    // until the act runs
  bool actFinishes;  // the act ends (else it only lowers its priority) between acts
};

// A composite under a level-11 condition holds while its running child acts at 11, and
// is aborted once nothing under it acts.
TEST(BehaviourTreeTest, ACompositeTakesItsRunningChildsAbortPriority) {
  // In the last row the act finishes by itself and the loop goes on to its next round. The loop is
  // then in progress without a child that acts, and must be open to being aborted all the same.
  const ActHoldCase cases[] = {
      {"sequence", [](FakeController& c) { return BehaviourTreeMake<Sequence>(c); }, 1, false},
      {"selector", [](FakeController& c) { return BehaviourTreeMake<Selector>(c); }, 1, false},
      {"priority selector", [](FakeController& c) { return BehaviourTreeMake<PrioritySelector>(c); }, 2, false},
      {"loop", [](FakeController& c) { return BehaviourTreeMake<LoopSequence>(c); }, 1, false},
      {"loop between acts", [](FakeController& c) { return BehaviourTreeMake<LoopSequence>(c); }, 1, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    FakeController c;
    auto node = test.make(c);
    auto* condition = node->AddDecorator(BehaviourTreeMake<SwitchDecorator>(c));
    condition->SetAbortSelfWhenConditionNotMet(Task::actingAbortPriority);
    auto* act = node->Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, State::InProgress));
    act->mRunningAbortPriority = Task::actingAbortPriority;
    // Matters to the priority selector, which would pick nobody at 0; the other composites run the
    // act without asking for its priority.
    act->mWanted = 1.0f;
    node->Initialize();
    for (int i = 0; i < test.startTicks; ++i) EXPECT_EQ(node->Update(kBehaviourTreeFrame), State::InProgress);
    ASSERT_EQ(act->currentState(), State::InProgress);
    EXPECT_EQ(node->abortPriority(), Task::actingAbortPriority);

    condition->mMet = false;
    // The condition belongs to the composite, whose own default would be too low to hold. It stays
    // because the last update copied the 11 of its child.
    EXPECT_EQ(node->Update(kBehaviourTreeFrame), State::InProgress);  // the act holds
    EXPECT_EQ(act->mAborts, 0);

    // The condition is met again for one update, so that the lowered priority can reach the
    // composite. Decorators are checked before the children are ticked, so with the condition
    // still failing the composite would go on holding at its old 11.
    condition->mMet = true;
    if (test.actFinishes) {
      act->mScript = {State::Finished};
    } else {
      act->mRunningAbortPriority = Task::defaultAbortPriority;
    }
    EXPECT_EQ(node->Update(kBehaviourTreeFrame), State::InProgress);
    EXPECT_EQ(node->abortPriority(), Task::defaultAbortPriority);

    condition->mMet = false;
    EXPECT_EQ(node->Update(kBehaviourTreeFrame), State::Finished);
    EXPECT_EQ(node->currentState(), State::Finished);
    EXPECT_EQ(act->currentState(), State::Finished);
    // Where the act was still running, aborting the composite aborts it too. Where it had
    // finished, there is nothing left to stop.
    EXPECT_EQ(act->mAborts, test.actFinishes ? 0 : 1);
  }
}

TEST(BehaviourTreeTest, AnEarlierNodeWaitsForALaterRunningOneUntilItMayCutIn) {
  FakeController c;
  Selector root(&c);
  // Fails at its first tick, which gives the later node its chance, and would stay in progress
  // after that.
  auto* early = root.Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{State::Failed}, State::InProgress));
  auto* cutIn = early->AddDecorator(BehaviourTreeMake<SwitchDecorator>(c, false));
  // Takes the blocking away, so an unmet condition merely means no cutting in; the node may still
  // start when nothing later is running.
  cutIn->SetBlockSelfWhenConditionNotMet(false);
  cutIn->SetAbortSubsequenceWhenConditionMet(true);
  auto* late = root.Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, State::InProgress));
  root.Initialize();

  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);  // nothing ran yet: the early node tries, fails
  EXPECT_EQ(early->mTicks, 1);
  EXPECT_EQ(late->currentState(), State::InProgress);
  for (int frame = 0; frame < 3; ++frame) {
    // Asked directly as well as through the root: the node refuses by itself when a node with a
    // higher id is in progress. It does so before its tick, so its counter stays at 1 over these
    // frames.
    EXPECT_EQ(early->Update(kBehaviourTreeFrame), State::Failed);  // a later node (id 3 > 2) runs
    EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  }
  EXPECT_EQ(early->mTicks, 1);
  EXPECT_EQ(early->currentState(), State::Failed);  // the stored state is left as it was
  EXPECT_EQ(late->mTicks, 4);

  // A node later than the running one is not held back.
  ScriptedTask* later = root.Append(BehaviourTreeMake<ScriptedTask>(c));
  // Numbers the new leaf as 4 and leaves the running state of node 3 as it was. Node 4 may
  // therefore be asked while 3 runs.
  root.Initialize();
  EXPECT_EQ(later->Update(kBehaviourTreeFrame), State::Finished);
  EXPECT_EQ(later->mTicks, 1);

  cutIn->mMet = true;
  bool lateStoppedFirst = false;
  // Looked at from inside the early node's tick, since after the update one could no longer tell
  // whether the late node was stopped before or after it.
  early->mOnTick = [&] { lateStoppedFirst = late->currentState() == State::Finished && late->mAborts == 1; };
  // The selector offers its earlier children a turn even while a later one is running. This is
  // what lets the met condition take effect within an ordinary update of the root.
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);
  EXPECT_TRUE(lateStoppedFirst);  // the whole tree was aborted before the early node ticked
  EXPECT_EQ(early->mTicks, 2);    // in the same frame
  EXPECT_EQ(early->currentState(), State::InProgress);
  EXPECT_EQ(late->mTicks, 4);
  EXPECT_EQ(root.SearchForInProgressTask(), early);
}

// One condition that both cuts in and aborts its own node, as a range check on an act
// sequence does against a move that runs after it.
TEST(BehaviourTreeTest, AConditionCanCutInWhenMetAndAbortItsNodeWhenNot) {
  FakeController c;
  Selector root(&c);
  auto* acting = root.Append(BehaviourTreeMake<Sequence>(c));
  // Starts unmet and blocks by default, so the sequence fails and the selector goes on to the
  // move.
  auto* inRange = acting->AddDecorator(BehaviourTreeMake<SwitchDecorator>(c, false));
  inRange->SetAbortSelfWhenConditionNotMet(Task::actingAbortPriority);
  inRange->SetAbortSubsequenceWhenConditionMet(true);
  auto* act = acting->Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, State::InProgress));
  act->mRunningAbortPriority = Task::actingAbortPriority;
  auto* move = root.Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, State::InProgress));
  root.Initialize();

  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);  // out of range: the move runs
  EXPECT_EQ(move->currentState(), State::InProgress);

  inRange->mMet = true;
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);  // in range: cuts in
  EXPECT_EQ(move->mAborts, 1);
  EXPECT_EQ(move->currentState(), State::Finished);
  EXPECT_EQ(act->currentState(), State::InProgress);

  inRange->mMet = false;
  // The act runs at 11 and the sequence has copied that, so the condition's level of 11 does not
  // stop it. The sequence stays in progress and the selector does not get to the move.
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);  // the act holds out of range
  EXPECT_EQ(act->mAborts, 0);
  EXPECT_EQ(move->mTicks, 1);

  // The lower value needs one tick with the condition met before the sequence carries it, hence
  // the update between the two switches.
  act->mRunningAbortPriority = Task::defaultAbortPriority;  // between acts
  inRange->mMet = true;
  root.Update(kBehaviourTreeFrame);
  inRange->mMet = false;
  // An aborted sequence answers Finished, which a selector takes for a success, so the move gets
  // no tick in this frame. One frame later the sequence is idle, the unmet condition makes it
  // fail, and the move starts again.
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::Finished);  // aborted; the selector stops there
  EXPECT_EQ(act->mAborts, 1);
  EXPECT_EQ(acting->currentState(), State::Finished);
  EXPECT_EQ(move->mTicks, 1);
  EXPECT_EQ(root.Update(kBehaviourTreeFrame), State::InProgress);  // blocked now: the move again
  EXPECT_EQ(move->mTicks, 2);
}

// ---- Services ----

// The draw the seeded sequence gives after `skipped` draws from seed.
int32_t DrawAfter(int32_t seed, int skipped) {
  // Sets the shared sequence back to the seed. A caller must therefore take the draw it wants to
  // compare before calling this. With 3 skipped the result is the fourth draw from the seed.
  MathU::SrandSeq(seed);
  for (int i = 0; i < skipped; ++i) MathU::RandSeq();
  return MathU::RandSeq();
}

TEST(BehaviourTreeTest, AServiceEvaluatesBeforeTheChildrenOnItsIntervalAndTakesOneDrawEachTime) {
  constexpr int32_t kSeed = 4242;
  FakeController c;
  Sequence root(&c);
  auto* service = root.AddService(BehaviourTreeMake<CountingService>(c, 0.25f, 0.0f));
  auto* child = root.Append(BehaviourTreeMake<ScriptedTask>(c, std::deque<State>{}, State::InProgress));
  std::vector<int> seenByChild;
  // Records how many evaluations had been made when the child was ticked, which shows the order
  // within a frame.
  child->mOnTick = [&] { seenByChild.push_back(service->mEvaluations); };
  root.Initialize();

  MathU::SrandSeq(kSeed);
  std::vector<int> evaluatedAt;
  for (int frame = 1; frame <= 11; ++frame) {
    const int before = service->mEvaluations;
    root.Update(kBehaviourTreeFrame);
    if (service->mEvaluations > before) evaluatedAt.push_back(frame);
  }
  // Due at the first positive frame time, then whenever more than 0.25 s has passed.
  EXPECT_EQ(evaluatedAt, (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(seenByChild.front(), 1);  // the child saw the first evaluation in its frame
  // Taken before DrawAfter, which reseeds the sequence. Three evaluations used up three draws, so
  // this must be the fourth.
  const int32_t next = MathU::RandSeq();
  EXPECT_EQ(next, DrawAfter(kSeed, 3));  // one draw per evaluation, deviation 0 or not

  // At once when it asks for it, with one more draw.
  MathU::SrandSeq(kSeed);
  service->mExtra = true;
  // One frame after the last evaluation the timer is far from 0.25 s, so the request alone brings
  // the fourth evaluation. It resets the timer and draws once, as an evaluation on time does.
  root.Update(kBehaviourTreeFrame);
  EXPECT_EQ(service->mEvaluations, 4);
  EXPECT_EQ(service->timer(), 0.0f);
  const int32_t afterExtra = MathU::RandSeq();
  EXPECT_EQ(afterExtra, DrawAfter(kSeed, 1));
}

TEST(BehaviourTreeTest, AServiceIntervalVariesByTheSeededDeviation) {
  constexpr int32_t kSeed = 99;
  MathU::SrandSeq(kSeed);
  // The expected intervals are drawn beforehand, in the order in which the service will draw them.
  // The seed is then set again so that the service meets the same two values.
  const float first = 3.0f + MathU::RangeRandomSeq(-1.0f, 1.0f);
  const float second = 3.0f + MathU::RangeRandomSeq(-1.0f, 1.0f);
  ASSERT_NE(first, second);

  FakeController c;
  CountingService service(&c, 3.0f, 1.0f);
  MathU::SrandSeq(kSeed);
  // The interval before the first draw is zero, so this check is due at once and draws the first
  // real one.
  EXPECT_TRUE(service.CheckNeedReevaluation(kBehaviourTreeFrame, State::InProgress));
  EXPECT_EQ(service.nextInterval(), first);
  float waited = 0.0f;
  while (!service.CheckNeedReevaluation(kBehaviourTreeFrame, State::InProgress)) waited += kBehaviourTreeFrame;
  // The sum holds the checks that answered no, and the one that answered yes had a frame more. The
  // drawn interval must lie between the two: reached at most by the sum, and passed with that last
  // frame.
  EXPECT_GT(waited + kBehaviourTreeFrame, first);  // due at the first frame past the drawn interval
  EXPECT_LE(waited, first);
  EXPECT_EQ(service.nextInterval(), second);

  // A head start makes it due even in a frame without time.
  CountingService ahead(&c, 3.0f, 0.0f);
  // Draws the real 3 s interval first. With the zero interval of a new service the offset would
  // pass whatever it was, and the check would prove little.
  ahead.NextInterval();
  ahead.SetTimerOffset(5.0f);
  EXPECT_TRUE(ahead.CheckNeedReevaluation(0.0f, State::InProgress));
}

TEST(BehaviourTreeTest, AServiceSetToReevaluateEveryLoopRunsWhileItsCompositeIsIdle) {
  FakeController c;
  CountingService service(&c, 100.0f, 0.0f);
  // With a drawn interval of 100 s the timer cannot come due in these few frames, so the answers
  // below depend on the flag and the state alone.
  service.NextInterval();
  EXPECT_FALSE(service.CheckNeedReevaluation(kBehaviourTreeFrame, State::Finished));
  service.SetReevaluateEveryLoop(true);
  EXPECT_TRUE(service.CheckNeedReevaluation(kBehaviourTreeFrame, State::Finished));
  // The flag covers a composite that stands at Finished. One that is running, or has failed, still
  // waits for the timer.
  EXPECT_FALSE(service.CheckNeedReevaluation(kBehaviourTreeFrame, State::InProgress));
  EXPECT_FALSE(service.CheckNeedReevaluation(kBehaviourTreeFrame, State::Failed));
}

TEST(BehaviourTreeTest, AServiceRaisesItsSubscribersInOrder) {
  FakeController c;
  CountingService service(&c, 0.2f, 0.0f);
  service.RaiseOnEvaluated();  // nobody listens: nothing happens
  std::vector<int> calls;
  service.OnServiceEvaluated.Subscribe([&] { calls.push_back(1); });
  service.OnServiceEvaluated.Subscribe([&] { calls.push_back(2); });
  service.RaiseOnEvaluated();
  service.RaiseOnEvaluated();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
}

// ---- Blackboard ----

class EngineUnit : public Component, public TestUnit {
 public:
  // Both a component and a unit, so destroying its game object ends it. A plain TestUnit has no
  // engine object behind it that could go away.
  EngineUnit() : TestUnit(100.0f, 100.0f) {}
};

TEST(BlackboardTest, AnEntryKeepsTheKindOfItsFirstWrite) {
  Blackboard board;
  // The variables start with values other than the defaults, so a failed read can be seen to
  // overwrite them: 7 becomes 0, the text becomes empty, and the rotation becomes the identity.
  int32_t i = 7;
  float f = 7.0f;
  glm::vec3 v{7.0f};
  glm::quat q{0.0f, 1.0f, 0.0f, 0.0f};
  std::string s = "x";
  EXPECT_EQ(board.GetEntry(BlackboardKey::TargetRadius), nullptr);
  EXPECT_FALSE(board.EntrySet(BlackboardKey::TargetRadius));
  EXPECT_FALSE(board.RetrieveFloatEntry(BlackboardKey::TargetRadius, f, 1.0f));
  EXPECT_EQ(f, 1.0f);  // the caller's default

  board.ModifyVectorEntry(BlackboardKey::TargetRadius, glm::vec3(1.0f, 2.0f, 3.0f));
  board.ModifyFloatEntry(BlackboardKey::TargetRadius, 4.0f);  // stored aside; still a vector entry
  EXPECT_EQ(board.GetEntry(BlackboardKey::TargetRadius)->mType, Blackboard::BlackboardEntryType::Vector);
  EXPECT_EQ(board.GetEntry(BlackboardKey::TargetRadius)->mFloatValue, 4.0f);
  // Fails although a float of 4 now lies in the entry: reading goes by the kind of the first
  // write, and the caller gets the default it passed.
  EXPECT_FALSE(board.RetrieveFloatEntry(BlackboardKey::TargetRadius, f, 1.0f));
  EXPECT_EQ(f, 1.0f);
  EXPECT_FALSE(board.RetrieveIntEntry(BlackboardKey::TargetRadius, i));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(board.RetrieveQuaternionEntry(BlackboardKey::TargetRadius, q));
  EXPECT_EQ(q, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(board.RetrieveStringEntry(BlackboardKey::TargetRadius, s));
  EXPECT_EQ(s, "");
  BattlePawnView* unit = nullptr;
  EXPECT_FALSE(board.RetrieveClassEntry(BlackboardKey::TargetRadius, unit));
  ASSERT_TRUE(board.RetrieveVectorEntry(BlackboardKey::TargetRadius, v));
  EXPECT_EQ(v, glm::vec3(1.0f, 2.0f, 3.0f));

  // Each kind round-trips through its own key.
  board.ModifyIntEntry(BlackboardKey::TargetPawn, 5);
  board.ModifyQuaternionEntry(BlackboardKey::TargetTransform, glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
  board.ModifyStringEntry(BlackboardKey::SelectedAbility, "strike");
  EXPECT_TRUE(board.RetrieveIntEntry(BlackboardKey::TargetPawn, i) && i == 5);
  EXPECT_TRUE(board.RetrieveQuaternionEntry(BlackboardKey::TargetTransform, q) &&
              q == glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(board.RetrieveStringEntry(BlackboardKey::SelectedAbility, s) && s == "strike");
}

// The values kept apart from the entries follow their own key: every key of a board of
// one kind holds a value of its own, the first and last keys included.
TEST(BlackboardTest, EveryKeyKeepsItsOwnValueOfEachKind) {
  constexpr BlackboardKey kKeys[] = {BlackboardKey::TargetPawn, BlackboardKey::TargetTransform,
                                     BlackboardKey::TargetRadius, BlackboardKey::TargetPosition,
                                     BlackboardKey::SelectedAbility};
  // One board for each kind, because an entry keeps the kind it was first written with.
  Blackboard ints, floats, vectors, rotations, strings;
  for (const BlackboardKey key : kKeys) {
    // Each value is made from the key's number, so two keys that shared a place would show up as a
    // wrong value. Key n holds 10n as an integer, n/2 as a float and n letters as a text.
    const auto n = static_cast<int32_t>(key);
    const auto x = static_cast<float>(n);
    ints.ModifyIntEntry(key, n * 10);
    floats.ModifyFloatEntry(key, x * 0.5f);
    vectors.ModifyVectorEntry(key, glm::vec3(x, -x, x * 2.0f));
    rotations.ModifyQuaternionEntry(key, glm::quat(x, 0.0f, -x, 1.0f));
    strings.ModifyStringEntry(key, std::string(static_cast<size_t>(n), 'k'));
  }
  // A second loop, after all the writing: a read straight after its own write would not notice a
  // later key overwriting it.
  for (const BlackboardKey key : kKeys) {
    SCOPED_TRACE(static_cast<int32_t>(key));
    const auto n = static_cast<int32_t>(key);
    const auto x = static_cast<float>(n);
    int32_t i = 0;
    float f = 0.0f;
    glm::vec3 v{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    std::string s;
    ASSERT_TRUE(ints.RetrieveIntEntry(key, i));
    ASSERT_TRUE(floats.RetrieveFloatEntry(key, f));
    ASSERT_TRUE(vectors.RetrieveVectorEntry(key, v));
    ASSERT_TRUE(rotations.RetrieveQuaternionEntry(key, q));
    ASSERT_TRUE(strings.RetrieveStringEntry(key, s));
    EXPECT_EQ(i, n * 10);
    EXPECT_EQ(f, x * 0.5f);
    EXPECT_EQ(v, glm::vec3(x, -x, x * 2.0f));
    EXPECT_EQ(q, glm::quat(x, 0.0f, -x, 1.0f));
    EXPECT_EQ(s, std::string(static_cast<size_t>(n), 'k'));
  }
}

TEST(BlackboardTest, RemovingClearsTheFlagButAValueEntryStillYieldsItsLastValue) {
  Blackboard board;
  TestUnit target(50.0f, 100.0f);
  board.ModifyVectorEntry(BlackboardKey::TargetPosition, glm::vec3(4.0f, 0.0f, 2.0f));
  board.ModifyClassEntry(BlackboardKey::TargetPawn, &target);
  ASSERT_TRUE(board.EntrySet(BlackboardKey::TargetPosition));
  ASSERT_TRUE(board.EntrySet(BlackboardKey::TargetPawn));

  board.RemoveEntry(BlackboardKey::TargetPosition);
  board.RemoveEntry(BlackboardKey::TargetPawn);
  board.RemoveEntry(BlackboardKey::TargetRadius);  // never written: nothing
  EXPECT_EQ(board.GetEntry(BlackboardKey::TargetRadius), nullptr);
  glm::vec3 position{0.0f};
  // Starts as a valid pointer so that the null below is known to come from the failed read.
  BattlePawnView* unit = &target;
  EXPECT_FALSE(board.EntrySet(BlackboardKey::TargetPosition));
  // EntrySet and the read disagree on purpose of the rule: removal clears the flag and leaves the
  // vector in place. Code that cares whether a position is current has to ask EntrySet. For an
  // object entry the read fails as well and gives null.
  EXPECT_TRUE(board.RetrieveVectorEntry(BlackboardKey::TargetPosition, position));
  EXPECT_EQ(position, glm::vec3(4.0f, 0.0f, 2.0f));
  EXPECT_FALSE(board.EntrySet(BlackboardKey::TargetPawn));
  EXPECT_FALSE(board.RetrieveClassEntry(BlackboardKey::TargetPawn, unit));
  EXPECT_EQ(unit, nullptr);
  ASSERT_NE(board.GetEntry(BlackboardKey::TargetPawn), nullptr);  // the entry stays

  // Written with no object: set as a value, but nothing is there.
  board.ModifyClassEntry(BlackboardKey::SelectedAbility, nullptr);
  EXPECT_TRUE(board.GetEntry(BlackboardKey::SelectedAbility)->mHasValue);
  // For an object entry the flag is not enough; there must also be an object to return.
  EXPECT_FALSE(board.EntrySet(BlackboardKey::SelectedAbility));

  // No key, or a key outside the set, is never written.
  board.ModifyFloatEntry(BlackboardKey::None, 1.0f);
  // Numbers above and below the set of keys are both tried, as an enum can be cast from either.
  // They are ignored on writing and removing and read as not set.
  board.ModifyFloatEntry(static_cast<BlackboardKey>(99), 1.0f);
  board.ModifyFloatEntry(static_cast<BlackboardKey>(-1), 1.0f);
  board.RemoveEntry(static_cast<BlackboardKey>(99));
  EXPECT_EQ(board.GetEntry(BlackboardKey::None), nullptr);
  EXPECT_FALSE(board.EntrySet(static_cast<BlackboardKey>(99)));
}

// Objects, and the unit a node chose, read as absent once their engine object is gone.
TEST(BlackboardTest, ObjectsAreRetrievedByClassAndHeldWeakly) {
  // Made before the objects, which need a running engine to be created in.
  Engine engine;
  Blackboard board;
  GameObject* holder = GameObject::Create("Unit");
  auto* engineUnit = holder->AddComponent<EngineUnit>();
  TestUnit plainUnit(100.0f, 100.0f);
  TestAbility ability;

  // Stored as a plain unit and read back below as an EngineUnit: the read casts to the class asked
  // for, so a more derived class works if the object really is one.
  board.ModifyClassEntry(BlackboardKey::TargetPawn, static_cast<BattlePawnView*>(engineUnit));
  board.ModifyClassEntry(BlackboardKey::TargetTransform, &holder->transform());
  board.ModifyClassEntry(BlackboardKey::SelectedAbility, &ability);
  board.ModifyClassEntry(BlackboardKey::TargetRadius, &plainUnit);

  EngineUnit* asEngineUnit = nullptr;
  TestUnit* asTestUnit = nullptr;
  Transform* transform = nullptr;
  BattleAbilityView* asAbility = nullptr;
  BattlePawnView* asUnit = nullptr;
  EXPECT_TRUE(board.RetrieveClassEntry(BlackboardKey::TargetPawn, asEngineUnit) && asEngineUnit == engineUnit);
  EXPECT_TRUE(board.RetrieveClassEntry(BlackboardKey::TargetRadius, asTestUnit) && asTestUnit == &plainUnit);
  EXPECT_FALSE(board.RetrieveClassEntry(BlackboardKey::TargetRadius, asEngineUnit));  // not that class
  EXPECT_FALSE(board.RetrieveClassEntry(BlackboardKey::TargetTransform, asUnit));     // a transform
  EXPECT_FALSE(board.RetrieveClassEntry(BlackboardKey::SelectedAbility, asUnit));     // an ability
  EXPECT_TRUE(board.RetrieveClassEntry(BlackboardKey::SelectedAbility, asAbility) && asAbility == &ability);
  EXPECT_TRUE(board.RetrieveClassEntry(BlackboardKey::TargetTransform, transform) && transform == &holder->transform());

  FakeController c;
  ScriptedTask chooser(&c);
  chooser.mChoice = engineUnit;
  chooser.EvaluatePriority();
  chooser.EvaluatePriority();  // the same unit chosen again
  EXPECT_EQ(chooser.targetPawn(), engineUnit);
  // The same choice seen as the battle's own pawn class is null, because this unit implements the
  // view without being such a pawn.
  EXPECT_EQ(chooser.targetBattlePawn(), nullptr);  // not the battle's pawn

  Object::DestroyImmediate(holder);
  // The task still remembers a choice, but answers null because it notices that the engine object
  // has gone. The raw pointer in mChoice is stale from here on and must be replaced before
  // priorities are evaluated again.
  EXPECT_EQ(chooser.targetPawn(), nullptr);
  // A unit made after the chosen one is gone (it may take the same address) is chosen
  // and followed as itself.
  GameObject* nextHolder = GameObject::Create("Next");
  auto* nextUnit = nextHolder->AddComponent<EngineUnit>();
  chooser.mChoice = nextUnit;
  chooser.EvaluatePriority();
  EXPECT_EQ(chooser.targetPawn(), nextUnit);
  // From an engine unit to a plain one and back, so the watch on the engine object must be dropped
  // for the plain unit and taken up again for the next.
  chooser.mChoice = &plainUnit;
  chooser.EvaluatePriority();
  EXPECT_EQ(chooser.targetPawn(), &plainUnit);
  chooser.mChoice = nextUnit;
  chooser.EvaluatePriority();
  Object::DestroyImmediate(nextHolder);
  EXPECT_EQ(chooser.targetPawn(), nullptr);
  // The entries were not removed by anyone: destroying the holder is enough to make both the unit
  // and its transform read as not set.
  EXPECT_FALSE(board.EntrySet(BlackboardKey::TargetPawn));
  EXPECT_FALSE(board.EntrySet(BlackboardKey::TargetTransform));
  EXPECT_FALSE(board.RetrieveClassEntry(BlackboardKey::TargetPawn, asUnit));
  EXPECT_FALSE(board.RetrieveClassEntry(BlackboardKey::TargetTransform, transform));
  EXPECT_EQ(transform, nullptr);
  EXPECT_TRUE(board.EntrySet(BlackboardKey::TargetRadius));  // a plain unit is taken as it is
}

// ---- The decorator kinds ----

TEST(BlackboardDecoratorTest, EntrySetNeedsBothKeysWhenGivenTwo) {
  FakeController c;
  TestUnit target(100.0f, 100.0f);
  DecoratorBlackboardEntrySet decorator(&c);
  EXPECT_FALSE(decorator.ConditionCheck());  // no key at all
  decorator.bbKey = BlackboardKey::TargetPawn;
  c.mBoard.ModifyClassEntry(BlackboardKey::TargetPawn, &target);
  EXPECT_TRUE(decorator.ConditionCheck());
  // Once a second key is named, both entries have to be set, so the decorator turns false until
  // the position is written as well.
  decorator.bbKey2 = BlackboardKey::TargetPosition;
  EXPECT_FALSE(decorator.ConditionCheck());
  c.mBoard.ModifyVectorEntry(BlackboardKey::TargetPosition, glm::vec3(1.0f));
  EXPECT_TRUE(decorator.ConditionCheck());
  // The second entry is still there, so the first one alone decides.
  c.mBoard.RemoveEntry(BlackboardKey::TargetPawn);
  EXPECT_FALSE(decorator.ConditionCheck());
}

TEST(BlackboardDecoratorTest, EntrySetAndAliveNeedsALivingUnit) {
  FakeController c;
  TestUnit target(100.0f, 100.0f);
  Engine engine;
  GameObject* holder = GameObject::Create("Other");
  DecoratorBlackboardEntrySetAndAlive decorator(&c);
  decorator.bbKey = BlackboardKey::TargetPawn;
  EXPECT_FALSE(decorator.ConditionCheck());
  c.mBoard.ModifyClassEntry(BlackboardKey::TargetPawn, &target);
  EXPECT_TRUE(decorator.ConditionCheck());
  target.mAlive = false;
  EXPECT_FALSE(decorator.ConditionCheck());
  // The entry is set and its object alive, yet it is no unit, so there is nobody whose life could
  // be asked about.
  c.mBoard.ModifyClassEntry(BlackboardKey::TargetPawn, &holder->transform());  // not a unit
  EXPECT_FALSE(decorator.ConditionCheck());
}

TEST(BlackboardDecoratorTest, EntrySetAndUnchangedFailsOneCheckPerChange) {
  FakeController c;
  TestUnit a(100.0f, 100.0f);
  TestUnit b(100.0f, 100.0f);
  DecoratorBlackboardEntrySetAndUnchanged decorator(&c);
  decorator.bbKey = BlackboardKey::TargetPawn;
  // A first sight counts as a change, so the first check of a unit fails and the next is met. The
  // empty check in between is remembered too: b coming back after it fails once more, although it
  // is the same unit as before.
  const std::vector<std::pair<BattlePawnView*, bool>> checks = {{&a, false}, {&a, true},       {&a, true},  {&b, false},
                                                                {&b, true},  {nullptr, false}, {&b, false}, {&b, true}};
  for (size_t i = 0; i < checks.size(); ++i) {
    const auto& [unit, met] = checks[i];
    if (unit) {
      c.mBoard.ModifyClassEntry(BlackboardKey::TargetPawn, unit);
    } else {
      c.mBoard.RemoveEntry(BlackboardKey::TargetPawn);
    }
    EXPECT_EQ(decorator.ConditionCheck(), met) << "check " << i;
  }
}

struct RangeCase {
  const char* name;
  glm::vec3 target;
  AIControllerView::AbilityRange ability;
  bool met;
};

TEST(BlackboardDecoratorTest, RangeCheckMeasuresBetweenModelEdgesWithinAHeightBand) {
  // Own unit at the origin, both radii 0.5, weapon range 2: in range below a gap of 2.5.
  const AIControllerView::AbilityRange weapon{};
  // The third value is the reach, and the first decides whether the ability's values are used at
  // all. The second then drops the distance check. With the first one false, as in the last of
  // these, neither the reach of 50 nor the second flag counts.
  const AIControllerView::AbilityRange reach5{true, false, 5.0f};
  const AIControllerView::AbilityRange anywhere{true, true, 0.0f};
  const AIControllerView::AbilityRange notOverriding{false, true, 50.0f};
  // The gap is the flat distance less both radii, and it must be below the range plus 0.5. At 3.4
  // it is 2.4 and passes; at 3.5 it is exactly 2.5 and does not. A reach of 5 moves the limit to
  // 5.5, so 6.4 passes and 6.5 fails. The height band from -5.5 to 10 includes both of its ends.
  const RangeCase cases[] = {
      {"just inside", {3.4f, 0.0f, 0.0f}, weapon, true},
      {"at the edge", {3.5f, 0.0f, 0.0f}, weapon, false},
      {"diagonal, height ignored", {2.0f, 3.0f, 2.0f}, weapon, true},
      {"overlapping models", {0.25f, 0.0f, 0.0f}, weapon, true},
      {"far below", {1.0f, -5.625f, 0.0f}, weapon, false},
      {"lowest allowed", {1.0f, -5.5f, 0.0f}, weapon, true},
      {"highest allowed", {1.0f, 10.0f, 0.0f}, weapon, true},
      {"too high", {1.0f, 10.125f, 0.0f}, weapon, false},
      {"the ability's reach", {0.0f, 0.0f, 6.4f}, reach5, true},
      {"beyond the ability's reach", {0.0f, 0.0f, 6.5f}, reach5, false},
      {"ignoring range, before the height band", {100.0f, -50.0f, 0.0f}, anywhere, true},
      {"no override: the weapon's", {3.5f, 0.0f, 0.0f}, notOverriding, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    FakeController c;
    TestUnit self(100.0f, 100.0f);
    TestUnit target(100.0f, 100.0f);
    TestAbility ability;
    target.mPosition = test.target;
    c.mPawn = &self;
    c.mRadii = {{&self, 0.5f}, {&target, 0.5f}};
    c.mAbilityRange = test.ability;
    c.mBoard.ModifyClassEntry(BlackboardKey::TargetPawn, &target);
    // The decorator is told just the target's key below, and finds the ability under this one by
    // itself.
    c.mBoard.ModifyClassEntry(BlackboardKey::SelectedAbility, &ability);
    DecoratorRangeCheck decorator(&c);
    decorator.bbKeyTarget = BlackboardKey::TargetPawn;
    EXPECT_EQ(decorator.ConditionCheck(), test.met);
  }

  FakeController c;
  TestUnit self(100.0f, 100.0f);
  c.mPawn = &self;
  DecoratorRangeCheck decorator(&c);
  decorator.bbKeyTarget = BlackboardKey::TargetPawn;
  EXPECT_FALSE(decorator.ConditionCheck());  // no target
  // The unit stands in as its own target, so a target is present and the missing pawn is the one
  // thing that can fail the check.
  c.mBoard.ModifyClassEntry(BlackboardKey::TargetPawn, &self);
  c.mPawn = nullptr;
  EXPECT_FALSE(decorator.ConditionCheck());  // no unit of its own
}

}  // namespace
