#pragma once
// DecoratorBlackboardEntrySetAndAlive: met while bbKey holds a unit that is alive.

#include "battle/ai/BlackboardKey.h"
#include "battle/ai/Decorator.h"

namespace BehaviorTree {

class DecoratorBlackboardEntrySetAndAlive : public Decorator {
 public:
  explicit DecoratorBlackboardEntrySetAndAlive(AIControllerView* controller)
      : Decorator(controller, Kind::EntrySetAndAlive) {}

  bool ConditionCheck() final;

  BlackboardKey bbKey = BlackboardKey::None;
};

}  // namespace BehaviorTree
