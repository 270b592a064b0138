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
  const BattlePawnView* self = mController->pawn();
  if (!board.RetrieveClassEntry(bbKeyTarget, target) || !self) return false;

  // The weapon's reach is read only when no selected ability overrides it.
  bool overridden = false;
  float range = 0.0f;
  BattleAbilityView* ability = nullptr;
  if (board.RetrieveClassEntry(BlackboardKey::SelectedAbility, ability)) {
    const AIControllerView::AbilityRange reach = mController->RangeOf(*ability);
    if (reach.mOverrideWeaponRange) {
      if (reach.mIgnoreRange) return true;
      overridden = true;
      range = reach.mMaxRange;
    }
  }
  if (!overridden) range = mController->weaponMaxRange();

  const glm::vec3 own = self->position();
  const glm::vec3 other = target->position();
  const float height = other.y - own.y;
  if (height < -StrategyConfig::MaxAcceptableAttackDistanceInAltitudeDownward ||
      height > StrategyConfig::MaxAcceptableAttackDistanceInAltitudeUpward)
    return false;

  const float dx = other.x - own.x;
  const float dz = other.z - own.z;
  const float gap = std::max(
      0.0f, std::sqrt(dx * dx + dz * dz) - mController->ModelRadius(*self) - mController->ModelRadius(*target));
  return gap < range + kRangeTolerance;
}

}  // namespace BehaviorTree
