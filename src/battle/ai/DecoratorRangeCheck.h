#pragma once
// DecoratorRangeCheck: met while the unit under bbKeyTarget is within attack range of
// the controller's unit. The reach is the weapon's maximum range, or that of the
// selected ability when it overrides the weapon's (an ability that ignores range is
// always in range); the target must stand no further below or above than the
// StrategyConfig altitude limits allow, and the horizontal gap between the two models'
// edges must be below the reach plus 0.5.

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "battle/StrategyConfig.h"
#include "battle/ai/BlackboardKey.h"
#include "battle/ai/Decorator.h"

namespace BehaviorTree {

class DecoratorRangeCheck : public Decorator {
 public:
  static constexpr float kRangeTolerance = 0.5f;

  explicit DecoratorRangeCheck(AIControllerView* controller) : Decorator(controller, Kind::RangeCheck) {}

  bool ConditionCheck() final;

  // Whether a target at other, of radius otherRadius, is within a reach of range from a
  // unit at own of radius ownRadius: inside the altitude limits and with the gap below
  // the reach plus the tolerance. Inline: every frame's range check of every unit ends
  // here.
  static bool Within(const glm::vec3& own, const glm::vec3& other, float ownRadius, float otherRadius, float range) {
    const float height = other.y - own.y;
    if (height < -StrategyConfig::MaxAcceptableAttackDistanceInAltitudeDownward ||
        height > StrategyConfig::MaxAcceptableAttackDistanceInAltitudeUpward)
      return false;

    const float dx = other.x - own.x;
    const float dz = other.z - own.z;
    const float gap = std::max(0.0f, std::sqrt(dx * dx + dz * dz) - ownRadius - otherRadius);
    return gap < range + kRangeTolerance;
  }

  BlackboardKey bbKeyTarget = BlackboardKey::None;
};

}  // namespace BehaviorTree
