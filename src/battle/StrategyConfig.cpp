/*
 * Two lookups over the battle tuning values: aggro rate by weapon type, navigation agent settings
 * by model radius.
 */
#include "battle/StrategyConfig.h"

std::optional<float> StrategyConfig::DefaultWeaponAggroRate(WeaponType weapon) {
  switch (weapon) {
    case WeaponType::OneHand:
      return 9.0f;
    case WeaponType::TwoHand:
      return 6.0f;
    case WeaponType::Bow:
      return 2.0f;
    case WeaponType::Dagger:
      return 3.0f;
    case WeaponType::Rod:
      return 3.0f;
    case WeaponType::Orb:
      return 2.0f;
  }
  return std::nullopt;
}

std::optional<int32_t> StrategyConfig::AgentSettingsIndexForRadius(float modelRadius) {
  for (const auto& [bound, index] : AgentRadiusMapping) {
    // The comparison is strict: radius 2.3 gives index 0, exactly 2.4 gives 1.
    if (bound > modelRadius) return index;
  }
  return std::nullopt;
}
