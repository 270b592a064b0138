#pragma once
// Passives that answer one combat event of their unit with one effect of the type their
// ability row names, of strength "value":
// - AbilityApplyEffectOnHitTakenSelf: on itself after each effective hit it survives;
// - AbilityApplyEffectOnDodgeSelf: on itself after each dodged hit;
// - AbilityApplyEffectOnCriticalSelf: on itself after each critical hit it deals through
//   another of its abilities;
// - AbilityApplyEffectOnHitOther: on the unit it hit (effective, not lethal), by chance
//   "rate", held until purged;
// - AbilityApplyEffectOnHitTakenOther: on the living unit that hit it, by chance "rates".
// Chances are drawn from the battle's seeded sequence only once the other tests pass.
// The remaining types of this family take part in the battle and never act.

#include "battle/pawn/BattleAbility.h"

class AbilityApplyEffectOnHitSelf : public BattleAbility {
 public:
  AbilityApplyEffectOnHitSelf();
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& /*damage*/) override {}

 private:
  Formula& mValue;
};

class AbilityApplyEffectOnHitTakenSelf : public BattleAbility {
 public:
  AbilityApplyEffectOnHitTakenSelf();
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mValue;
};

class AbilityApplyEffectOnDodgeSelf : public BattleAbility {
 public:
  AbilityApplyEffectOnDodgeSelf();
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mValue;
};

class AbilityApplyEffectOnParrySelf : public BattleAbility {};

class AbilityApplyEffectOnCriticalSelf : public BattleAbility {
 public:
  AbilityApplyEffectOnCriticalSelf();
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mValue;
};

class AbilityApplyEffectOnHeal : public BattleAbility {};

class AbilityApplyEffectOnHealReceive : public BattleAbility {};

class AbilityApplyEffectOnHitOther : public BattleAbility {
 public:
  AbilityApplyEffectOnHitOther();
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mRate;
  Formula& mValue;
};

class AbilityApplyEffectOnHitTakenOther : public BattleAbility {
 public:
  AbilityApplyEffectOnHitTakenOther();
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mRates;
  Formula& mValue;
};
