#include "battle/ai/DecoratorRangeCheck.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleAbilityView.h"
#include "battle/BattlePawnView.h"
#include "battle/StrategyConfig.h"
#include "battle/ai/AIControllerView.h"
#include "battle/ai/Blackboard.h"

namespace BehaviorTree {

[[gnu::noinline]] bool DecoratorRangeCheck::ConditionCheck() {
  const Blackboard& board = *mBoard;
  BattlePawnView* target = nullptr;
  if (!board.RetrieveClassEntry(bbKeyTarget, target)) return false;
  BattleAbilityView* ability = nullptr;
  board.RetrieveClassEntry(BlackboardKey::SelectedAbility, ability);
  return mController->TargetWithinReach(*target, ability);
}

bool DecoratorRangeCheck::Within(const glm::vec3& own, const glm::vec3& other, float ownRadius, float otherRadius,
                                 float range) {
  const float height = other.y - own.y;
  if (height < -StrategyConfig::MaxAcceptableAttackDistanceInAltitudeDownward ||
      height > StrategyConfig::MaxAcceptableAttackDistanceInAltitudeUpward)
    return false;

  const float dx = other.x - own.x;
  const float dz = other.z - own.z;
  const float gap = std::max(0.0f, std::sqrt(dx * dx + dz * dz) - ownRadius - otherRadius);
  return gap < range + kRangeTolerance;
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
      if (reach.mIgnoreRange) return true;
      overridden = true;
      range = reach.mMaxRange;
    }
  }
  if (!overridden) range = weaponMaxRange();
  return BehaviorTree::DecoratorRangeCheck::Within(self->position(), target.position(), ModelRadius(*self),
                                                   ModelRadius(target), range);
}
