#pragma once
// DecoratorBlackboardEntrySetAndUnchanged: met while bbKey holds the same object as at
// the previous check. Every check remembers the current object (or none), so a change
// of object fails exactly one check.

#include "battle/ai/Blackboard.h"
#include "battle/ai/BlackboardKey.h"
#include "battle/ai/Decorator.h"

namespace BehaviorTree {

class DecoratorBlackboardEntrySetAndUnchanged : public Decorator {
 public:
  explicit DecoratorBlackboardEntrySetAndUnchanged(AIControllerView* controller)
      : Decorator(controller, Kind::EntrySetAndUnchanged) {}

  bool ConditionCheck() final;

  BlackboardKey bbKey = BlackboardKey::None;

 private:
  Blackboard::ObjectRef mPrevEntryValue;
};

}  // namespace BehaviorTree
