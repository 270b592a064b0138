#pragma once
// Named passives without state that change single hits while the damage pipeline computes
// them; none applies an effect.
// - AbilityAttractor: "eva" more evasion against an attacker of the other gender;
// - AbilityBully: by the owner's class, its strength, dexterity or wisdom compared with
//   the other side's: strictly greater gives "damage_making" on hits it deals and
//   "damage_taking" off hits it takes;
// - AbilityCruelty: hits on a target below "threshold" of its hit points are critical;
// - AbilityCriticalProtection: no hit on the owner is critical;
// - AbilityGuardianAngel: the critical bonus of a hit on the owner or a living ally
//   shrinks by "reduction";
// - AbilityPiercingBlade: the owner's auto hits pass barriers;
// - AbilityMidgardProtection: ultra hits on the owner shrink by "reduction" plus "bonus"
//   per limit-break level, never below nothing.

#include "battle/pawn/BattleAbility.h"

class AbilityAttractor : public BattleAbility {
 public:
  AbilityAttractor();
  void OnInit() override {}
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) override;

 private:
  Formula& mEvasionBoostFormula;
};

class AbilityBully : public BattleAbility {
 public:
  AbilityBully();
  void OnInit() override {}
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) override;

 private:
  // The attribute of the owner's class on that unit; 0 for a class without one.
  float GetCompareValue(const BattlePawn& pawn) const;

  Formula& mDamageMakingIncreaseFormula;
  Formula& mDamageTakingReduceFormula;
};

class AbilityCruelty : public BattleAbility {
 public:
  AbilityCruelty();
  void OnInit() override {}
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;

 private:
  Formula& mThreshold;
};

class AbilityCriticalProtection : public BattleAbility {
 public:
  void OnInit() override {}
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) override;
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};

class AbilityGuardianAngel : public BattleAbility {
 public:
  AbilityGuardianAngel();
  void OnPreTakeDamage(DataStructure::BattleDamage& damage) override { ModifyDamage(damage); }
  void OnAllyPreTakeDamage(DataStructure::BattleDamage& damage) override { ModifyDamage(damage); }

 private:
  void ModifyDamage(DataStructure::BattleDamage& damage);

  Formula& mReduction;
};

class AbilityPiercingBlade : public BattleAbility {
 public:
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
};

class AbilityMidgardProtection : public BattleAbility {
 public:
  AbilityMidgardProtection();
  void OnPreTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mReduction;
  Formula& mBonus;
};
