#pragma once
// Decorator: a condition on a behaviour-tree node, tested at every Update of the node.
// A failed condition keeps an idle node from starting (when blocking), or aborts the
// running node when its abort level is above the node's abort priority; a met condition
// with the cut-in flag lets the node start while another node of its tree runs, the
// whole tree being aborted first. The kinds derive from it and answer ConditionCheck.

#include <cstdint>

#include "battle/ai/AIControllerView.h"

namespace BehaviorTree {

class Blackboard;
class Task;

class Decorator {
 public:
  // The kinds every frame's node updates check, which Task::Update calls directly rather
  // than through the virtual table: each one's ConditionCheck is final, so the direct
  // call is the one the virtual call would make. Every other kind is Other.
  enum class Kind : uint8_t { Other, EntrySetAndAlive, EntrySetAndUnchanged, RangeCheck };

  explicit Decorator(AIControllerView* controller) : mController(controller), mBoard(BoardOf(controller)) {}
  Decorator(const Decorator&) = delete;
  Decorator& operator=(const Decorator&) = delete;
  virtual ~Decorator() = default;

  // Base: met.
  virtual bool ConditionCheck() { return true; }

  bool blockSelfWhenConditionNotMet() const { return mBlockSelfWhenConditionNotMet; }
  void SetBlockSelfWhenConditionNotMet(bool block) { mBlockSelfWhenConditionNotMet = block; }
  int32_t abortSelfWhenConditionNotMet() const { return mAbortSelfWhenConditionNotMet; }
  void SetAbortSelfWhenConditionNotMet(int32_t level) { mAbortSelfWhenConditionNotMet = level; }
  bool abortSubsequenceWhenConditionMet() const { return mAbortSubsequenceWhenConditionMet; }
  void SetAbortSubsequenceWhenConditionMet(bool cutIn) { mAbortSubsequenceWhenConditionMet = cutIn; }
  bool lastCheckResult() const { return mLastCheckResult; }
  AIControllerView* controller() const { return mController; }
  Kind kind() const { return mKind; }

 protected:
  Decorator(AIControllerView* controller, Kind kind)
      : mKind(kind), mController(controller), mBoard(BoardOf(controller)) {}

 private:
  friend class Task;  // stores the result of each check

  bool mBlockSelfWhenConditionNotMet = true;
  int32_t mAbortSelfWhenConditionNotMet = 0;
  bool mAbortSubsequenceWhenConditionMet = false;
  bool mLastCheckResult = false;
  Kind mKind = Kind::Other;

 protected:
  AIControllerView* mController;
  // The controller's blackboard, which stays the same object while the controller
  // lives: the checks read it without asking the controller each time.
  Blackboard* mBoard;

 private:
  static Blackboard* BoardOf(AIControllerView* controller) { return controller ? &controller->blackboard() : nullptr; }
};

}  // namespace BehaviorTree
