#pragma once
// DamageTakingCalcModify: the modifiers that template abilities bind to the target's
// side of a damage calculation. Each reads the first value of its list and does
// nothing with an empty list.

#include <span>

namespace DataStructure {
struct BattleDamageTakingCalc;
}

class DamageTakingCalcModify {
 public:
  using Modifier = void (*)(DataStructure::BattleDamageTakingCalc& calc, std::span<const float> args);

  // mType gains the flags of the value rounded (halves to even).
  static void AddDamageTypeFlag(DataStructure::BattleDamageTakingCalc& calc, std::span<const float> args);
  static void IncreaseEvasion(DataStructure::BattleDamageTakingCalc& calc, std::span<const float> args);
  static void IncreaseBlockRate(DataStructure::BattleDamageTakingCalc& calc, std::span<const float> args);
  static void IncreaseBlockRateBonus(DataStructure::BattleDamageTakingCalc& calc, std::span<const float> args);
  static void DecreaseDamage(DataStructure::BattleDamageTakingCalc& calc,
                             std::span<const float> args);  // reduction share
};
