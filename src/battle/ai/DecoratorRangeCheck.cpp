/*
 * Takes the target and the selected ability from the blackboard, then lets the controller choose
 * the reach that Within measures against. A missing target or own unit counts as out of range.
 */
#include "battle/ai/DecoratorRangeCheck.h"

#include "battle/BattleAbilityView.h"
#include "battle/BattlePawnView.h"
#include "battle/ai/AIControllerView.h"
#include "battle/ai/Blackboard.h"

namespace BehaviorTree {

[[gnu::noinline]] bool DecoratorRangeCheck::ConditionCheck() {
  const Blackboard& board = *mBoard;
  BattlePawnView* target = nullptr;
  if (!board.RetrieveClassEntry(bbKeyTarget, target)) return false;
  BattleAbilityView* ability = nullptr;
  // The answer is not tested: a null ability simply means weapon range.
  board.RetrieveClassEntry(BlackboardKey::SelectedAbility, ability);
  return mController->TargetWithinReach(*target, ability);
}

}  // namespace BehaviorTree

bool AIControllerView::TargetWithinReach(const BattlePawnView& target, const BattleAbilityView* ability) const {
  const BattlePawnView* self = pawn();
  if (!self) return false;
  // The weapon's reach is read only when no selected ability overrides it.
  bool overridden = false;
  float range = 0.0f;
  if (ability) {
    const AbilityRange reach = RangeOf(*ability);
    if (reach.mOverrideWeaponRange) {
      // Ignoring range counts only together with the override, and skips the altitude limits too.
      if (reach.mIgnoreRange) return true;
      overridden = true;
      range = reach.mMaxRange;
    }
  }
  if (!overridden) range = weaponMaxRange();
  // With both radii 0.5 and range 2, centres 3.4 apart leave a gap of 2.4, below 2.5: in range.
  return BehaviorTree::DecoratorRangeCheck::Within(self->position(), target.position(), ModelRadius(*self),
                                                   ModelRadius(target), range);
}
