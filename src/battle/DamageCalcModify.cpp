/*
 * Folds the first number of an argument list into one field of a damage calculation in place;
 * later arguments are ignored, and an empty list leaves the record untouched.
 */
#include "battle/DamageCalcModify.h"

#include "battle/BattleDamageCalc.h"
#include "battle/TemplateArgs.h"

using DataStructure::BattleDamageCalc;

void DamageCalcModify::AddDamageTypeFlag(BattleDamageCalc& calc, std::span<const float> args) {
  // The float is rounded to a bit mask and merged, so earlier types stay: 5.0 adds bits 1 and 4.
  if (!args.empty()) calc.mType |= static_cast<DamageType>(TemplateArgs::RoundToInt(args[0]));
}

void DamageCalcModify::IncreaseCriticalRate(BattleDamageCalc& calc, std::span<const float> args) {
  // Repeated calls add up, and nothing here clamps the sum.
  if (!args.empty()) calc.mCriticalRate += args[0];
}

void DamageCalcModify::IncreaseCriticalDamageRate(BattleDamageCalc& calc, std::span<const float> args) {
  if (!args.empty()) calc.mCriticalDamageRate += args[0];
}

void DamageCalcModify::IncreaseAccuracy(BattleDamageCalc& calc, std::span<const float> args) {
  if (!args.empty()) calc.mAccuracy += args[0];
}

void DamageCalcModify::IncreaseDamage(BattleDamageCalc& calc, std::span<const float> args) {
  if (!args.empty()) calc.mBonusDamageMakingUp += args[0];
}

void DamageCalcModify::IncreaseCriticalRateBonus(BattleDamageCalc& calc, std::span<const float> args) {
  // Kept apart from mCriticalRate, which this leaves unchanged.
  if (!args.empty()) calc.mCriticalRateFixedBonus += args[0];
}
