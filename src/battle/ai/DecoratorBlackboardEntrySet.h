#pragma once
// DecoratorBlackboardEntrySet: met while the blackboard holds a value under bbKey, and
// also under bbKey2 when that is a key.

#include "battle/ai/BlackboardKey.h"
#include "battle/ai/Decorator.h"

namespace BehaviorTree {

class DecoratorBlackboardEntrySet : public Decorator {
 public:
  using Decorator::Decorator;

  bool ConditionCheck() override;

  BlackboardKey bbKey = BlackboardKey::None;
  BlackboardKey bbKey2 = BlackboardKey::None;
};

}  // namespace BehaviorTree
