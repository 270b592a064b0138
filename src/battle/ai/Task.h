#pragma once
// Task: the node of a behaviour tree. A parent runs a child, and the controller runs
// the root, only through Update: it tests the node's decorators (which may keep it
// from starting or abort it while it runs), keeps a node from starting while a later
// node of its tree runs (unless a met decorator lets it cut in, aborting the whole tree
// first), then ticks it and stores the result.
//
// Nodes are numbered by Initialize depth-first, parents before children, the root
// being 1; the numbers order pre-emption. A tree owns its nodes; every node keeps the
// controller whose blackboard and unit it reads. Nothing here allocates once the tree
// is built. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/BattlePawnHandle.h"
#include "battle/ai/TaskState.h"

class AIControllerView;

namespace BehaviorTree {

class Decorator;
class Service;

// A node starts on a cache line: what its update reads then lies in one line.
class alignas(64) Task {
 public:
  // Every node's abort priority between ticks and during ordinary work.
  static constexpr int32_t defaultAbortPriority = 10;
  // The abort priority of an act in progress.
  static constexpr int32_t actingAbortPriority = 11;

  explicit Task(AIControllerView* controller);
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  virtual ~Task();

  // A node holds at most this many decorators.
  static constexpr size_t kMaxDecorators = UINT16_MAX;

  // Adds a condition at the end of the node's list; the node owns it. Past
  // kMaxDecorators the condition is not added (and is destroyed): null.
  template <class D>
  D* AddDecorator(std::unique_ptr<D> decorator) {
    if (mDecorators.size() >= kMaxDecorators) return nullptr;
    D* added = decorator.get();
    mDecorators.push_back(std::move(decorator));
    RebuildLinks();
    return added;
  }

  // Numbers the tree below this node, which becomes its root; called once after
  // building.
  void Initialize() { Initialize(1, this); }

  // Runs the node for one frame: decorators, pre-emption, then Tick.
  TaskState Update(float deltaTime);
  // When the node runs, OnAbort; then the stored state becomes state.
  void Abort(TaskState state);

  // The node's own work. Base: Finished.
  virtual TaskState Tick(float deltaTime);
  // Called when a running node is aborted. Base: nothing.
  virtual void OnAbort();
  // The running leaf at or below this node. Base: the node itself while it runs.
  virtual Task* SearchForInProgressTask();
  // Takes seed as the node's id and root as its root; returns the next free id.
  virtual int32_t Initialize(int32_t seed, Task* root);
  // How much the node wants to run now. Base: 0.
  virtual float EvaluatePriority();

  TaskState currentState() const { return mCurrentState; }
  int32_t abortPriority() const { return mAbortPriority; }
  float priority() const { return mPriority; }
  int32_t taskID() const { return mTaskID; }
  Task* root() const { return mRoot; }
  AIControllerView* controller() const { return mController; }
  // The unit the node chose in its last priority evaluation, or null.
  BattlePawnView* targetPawn() const { return mTargetPawn.Get(); }
  // The same unit as the battle's pawn, or null (none, gone, or another kind of view).
  BattlePawn* targetBattlePawn() const { return mTargetPawn.GetBattlePawn(); }
  std::span<const std::unique_ptr<Decorator>> decorators() const { return mDecorators; }

  // The node's class name without its namespace, for the inspector's log lines.
  static std::string TypeName(const Task& task);

 protected:
  // The composites whose Tick Update calls directly rather than through the virtual
  // table: each one's Tick is final, so the direct call is the one the virtual call
  // would make. Leaves are Other.
  enum class Kind : uint8_t { Other, Selector, Sequence, LoopSequence, PrioritySelector };

  Task(AIControllerView* controller, Kind kind);

  // Records the unit a priority evaluation chose (or none). Choosing again the live unit
  // already held keeps the handle, which would come out the same: building one costs a
  // cross cast, dearer than most evaluations.
  void SetTargetPawn(BattlePawnView* unit) {
    if (unit && mTargetPawn.Get() == unit) return;
    mTargetPawn = BattlePawnHandle(unit);
  }

  // One entry of the node's link table (see mLinks).
  union Link {
    Decorator* decorator;
    Service* service;
    Task* task;
  };

  // What Update and a composite's tick read comes first, within the object's first 64
  // bytes (its first cache line): every frame updates each node of the running path,
  // whose objects are cold by then. The decorators are read from the link table, with
  // their count.
  const Link* mDecoratorAt = nullptr;
  Task* mRoot;
  TaskState mCurrentState = TaskState::Finished;
  int32_t mAbortPriority = defaultAbortPriority;
  int32_t mTaskID = 0;
  uint16_t mDecoratorCount = 0;

 private:
  Kind mKind = Kind::Other;

 protected:
  // A composite's children and services (in the link table, and how many) and its
  // running child. Only Composite sets and reads them; they are declared here so that
  // every composite tick reads just the node's first line.
  const Link* mChildAt = nullptr;
  const Link* mServiceAt = nullptr;
  uint16_t mChildCount = 0;
  uint16_t mServiceCount = 0;
  int32_t mInProgressTaskIndex = -1;

  // The link table: the decorators, then the services, then the children, as plain
  // pointers, on the node's second cache line while they fit in it (in mMoreLinks past
  // that). A frame's update of a composite with decorators, services and children reads
  // one line for all three lists. Every change of a list writes the table anew, so a
  // loop over one of them reads its entries through the pointer above at each step.
  static constexpr size_t kInlineLinks = 8;
  alignas(64) Link mLinks[kInlineLinks] = {};

  float mPriority = 0.0f;
  AIControllerView* mController;
  BattlePawnHandle mTargetPawn;
  std::vector<std::unique_ptr<Decorator>> mDecorators;
  // A composite's children and services, owned; only Composite adds to them.
  std::vector<std::unique_ptr<Task>> mChildren;
  std::vector<std::unique_ptr<Service>> mServices;

  // Writes the link table anew from the three lists, and the pointers and counts above.
  void RebuildLinks();

 private:
  std::vector<Link> mMoreLinks;

  // What the decorators let the node do: run, run and cut in (a met condition with the
  // cut-in flag), nothing (an unmet blocking condition of an idle node), or stop (an
  // unmet condition whose abort level passes the running node's abort priority).
  enum class Gate : uint8_t { Run, CutIn, Blocked, Aborted };
  // Checks the decorators in order, storing each result, up to the first that blocks or
  // aborts the node.
  Gate CheckDecorators(bool running);

  // Tick, called directly for the composites of Kind.
  TaskState RunTick(float deltaTime);
};

}  // namespace BehaviorTree
