#pragma once
// BattleHelper: small questions about abilities, damage and weapons, and in Effect the
// classification of every BattleEffectType: positive or negative, whether applications
// merge and up to what stack limit, whether a second application is refused, which
// effect is its reverse and to which negative group it belongs. The tables are fixed
// at compile time and never change.

#include <cstdint>
#include <limits>

#include "tables/BattleAbilityType.h"
#include "tables/BattleEffectType.h"
#include "tables/WeaponType.h"

namespace DataStructure {
struct BattleDamage;
}

class BattleHelper {
 public:
  // The auto attacks and the auto heal (1001 to 1003).
  static bool IsAutoAbility(BattleAbilityType type);
  // Neither dodged nor met by immunity.
  static bool IsEffectiveDamage(const DataStructure::BattleDamage& damage);
  // A gear row's sub type (a WeaponType number) that is Bow, Rod or Orb; every other
  // number is a melee weapon.
  static bool IsRangedWeapon(int32_t subType);

  class Effect {
   public:
    static constexpr float PositiveStackLimit = std::numeric_limits<float>::max();
    static constexpr float NegativeStackLimit = 1.0f;
    static constexpr float CappedMergeValue = 0.99f;

    // Counts as present even at value 0 (the status displays show it).
    static bool IsFixedValue(BattleEffectType type);
    // A pawn refuses a new application while it carries the same effect.
    static bool IsNonAccumulate(BattleEffectType type);
    // True with the type's fixed duration in seconds; false with 0.
    static bool IsFixedDuration(BattleEffectType type, float& duration);
    static bool IsPositive(BattleEffectType type);
    static bool IsNegative(BattleEffectType type);
    // A new application may merge into an existing effect of the same type.
    static bool IsMergeable(BattleEffectType type);
    // value1 + value2, capped at 0.99 for the reductions that must stay below a whole.
    static float MergeEffectValue(BattleEffectType type, float value1, float value2);
    // The most merges of the type; PositiveStackLimit when the table does not list it.
    static float GetStackLimit(BattleEffectType type);
    // The beneficial counterpart of a harmful type; Nothing for any other type.
    static BattleEffectType GetReverseEffect(BattleEffectType type);
    // The same type, or either one the reverse of the other.
    static bool IsSameEffect(BattleEffectType a, BattleEffectType b);
    // A negative type in the group: 0 stands for every negative type, 1 for the stat
    // and rate debuffs, 2 for damage over time, 3 for the disabling effects; any other
    // group holds nothing.
    static bool InNegativeEffectGroup(BattleEffectType type, int32_t group);
  };
};
