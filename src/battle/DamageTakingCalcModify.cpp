/*
 * Changes the target's calculation record in place: flags are OR-ed in, and numbers are added to
 * the field's current value, so several modifiers bound to one calculation stack instead of
 * replacing each other.
 */
#include "battle/DamageTakingCalcModify.h"

#include "battle/BattleDamageTakingCalc.h"
#include "battle/TemplateArgs.h"

using DataStructure::BattleDamageTakingCalc;

void DamageTakingCalcModify::AddDamageTypeFlag(BattleDamageTakingCalc& calc, std::span<const float> args) {
  // A value of 6 sets Fixed and Undodgeable together (2 + 4); flags already set stay set.
  if (!args.empty()) calc.mType |= static_cast<DamageType>(TemplateArgs::RoundToInt(args[0]));
}

void DamageTakingCalcModify::IncreaseEvasion(BattleDamageTakingCalc& calc, std::span<const float> args) {
  if (!args.empty()) calc.mEvasion += args[0];
}

void DamageTakingCalcModify::IncreaseBlockRate(BattleDamageTakingCalc& calc, std::span<const float> args) {
  if (!args.empty()) calc.mBlockRate += args[0];
}

void DamageTakingCalcModify::IncreaseBlockRateBonus(BattleDamageTakingCalc& calc, std::span<const float> args) {
  if (!args.empty()) calc.mBlockRateFixedBonus += args[0];
}

void DamageTakingCalcModify::DecreaseDamage(BattleDamageTakingCalc& calc, std::span<const float> args) {
  if (!args.empty()) calc.mBonusDamageTakingDn += args[0];
}
