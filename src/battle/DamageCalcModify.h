#pragma once
// DamageCalcModify: the modifiers that template abilities bind to the attacker's side
// of a damage calculation. Each reads the first value of its list and does nothing
// with an empty list.

#include <span>

namespace DataStructure {
struct BattleDamageCalc;
}

class DamageCalcModify {
 public:
  using Modifier = void (*)(DataStructure::BattleDamageCalc& calc, std::span<const float> args);

  // mType gains the flags of the value rounded (halves to even): 3.6 adds Undodgeable.
  static void AddDamageTypeFlag(DataStructure::BattleDamageCalc& calc, std::span<const float> args);
  static void IncreaseCriticalRate(DataStructure::BattleDamageCalc& calc, std::span<const float> args);
  static void IncreaseCriticalDamageRate(DataStructure::BattleDamageCalc& calc, std::span<const float> args);
  static void IncreaseAccuracy(DataStructure::BattleDamageCalc& calc, std::span<const float> args);
  static void IncreaseDamage(DataStructure::BattleDamageCalc& calc, std::span<const float> args);  // bonus share
  static void IncreaseCriticalRateBonus(DataStructure::BattleDamageCalc& calc, std::span<const float> args);
};
