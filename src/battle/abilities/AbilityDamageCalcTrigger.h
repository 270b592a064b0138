#pragma once
// Passives that adjust their unit's damage calculations and heals while they are worked
// out, before any roll; they apply no effect of their own.
// - AbilityClassBreaker: "damage_out" more damage share against units of the hero class
//   "target_class" and "damage_in" less damage taken from them;
// - AbilityApplyEffectAfterRepeatAutoAttack: every "repeat"-th auto-attack calculation
//   gains "value" on the figure the row's effect type names;
// - AbilityBoostAttackAgainstDebuffed: auto attacks and auto heals gain "value" per
//   purgeable debuff of positive value on their target.

#include <cstdint>

#include "battle/pawn/BattleAbility.h"

class AbilityClassBreaker : public BattleAbility {
 public:
  AbilityClassBreaker();
  void OnInit() override {}
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) override;

 private:
  Formula& mTargetClass;
  Formula& mDamageOut;
  Formula& mDamageIn;
};

class AbilityApplyEffectAfterRepeatAutoAttack : public BattleAbility {
 public:
  AbilityApplyEffectAfterRepeatAutoAttack();
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  int32_t counter() const { return mCounter; }

 private:
  Formula& mRepeat;
  Formula& mValue;
  int32_t mCounter = 0;
};

class AbilityBoostAttackAgainstDebuffed : public BattleAbility {
 public:
  AbilityBoostAttackAgainstDebuffed();
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPreApplyHealCalc(DataStructure::BattleEffectApplier& applier) override;
  // "value" times the unit's purgeable debuffs of positive value.
  float CalculateModifierOnPawn(const BattlePawn& pawn);

 private:
  Formula& mValue;
};
