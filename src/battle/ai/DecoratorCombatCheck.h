#pragma once
// DecoratorCombatCheck: with mNeedCombat, met while the battle is in combat; without,
// met while it is not in real combat (in combat with a blow struck).

#include "battle/ai/Decorator.h"

namespace BehaviorTree {

class DecoratorCombatCheck : public Decorator {
 public:
  DecoratorCombatCheck(AIControllerView* controller, bool needCombat)
      : Decorator(controller), mNeedCombat(needCombat) {}

  bool ConditionCheck() override;

 private:
  bool mNeedCombat;
};

}  // namespace BehaviorTree
