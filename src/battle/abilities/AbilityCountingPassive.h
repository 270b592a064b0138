#pragma once
// Passives that count their unit's auto actions or let a bonus grow or shrink with
// battle time:
// - AbilityStockpileCriticalRate: a critical-rate bonus growing by "increment" every
//   "interval" seconds, cleared by a critical hit or critical heal;
// - AbilityLeechOnNthAttack: every "number"-th auto hit or heal heals the unit by "rate"
//   x its amount, "delay" seconds later;
// - AbilityCriticalOnNthAttack: every "number"-th auto hit or heal is critical;
// - AbilityUltraChargeOnNthAttack: every "number"-th auto hit or heal gives "increment"
//   ultra charge "delay" seconds later, not counting while the charge is paused;
// - AbilityStockpileAttackAfterBeingDodged: each dodged auto hit adds a stack of "atk"
//   attack, up to "stockpile" stacks, "delay" seconds later; a landed one clears them;
// - AbilityLeechOnHit: each auto hit or heal heals the unit by "rate" x its amount (when
//   at least 1), "delay" seconds later;
// - AbilitySlowlyGainAttack: after "start" seconds an attack bonus grows by
//   "stack_per_second" up to "cap", in steps of "interval";
// - AbilityOpeningCritDamage: a critical-damage bonus of "initial_value" that decays by
//   "decay_per_second" from "decay_start" on, in steps of "interval", until it is gone.
// Counts are kept whole: "number" rounds half to even, except for the critical, which
// rounds up.

#include <cstdint>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"

class AbilityStockpileCriticalRate : public BattleAbility {
 public:
  AbilityStockpileCriticalRate();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPostApplyHeal(DataStructure::BattleEffect& effect) override;

 private:
  void Clear();

  Formula& mInterval;
  Formula& mIncrement;
  HeldEffect mEffect;
  float mTimer = 0;
};

class AbilityLeechOnNthAttack : public BattleAbility {
 public:
  AbilityLeechOnNthAttack();
  void OnInit() override { Reset(); }
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPostApplyHeal(DataStructure::BattleEffect& effect) override;
  int32_t counter() const { return mCounter; }

 private:
  void Reset();
  void Count(float reference);
  void Apply(float reference);
  void SelfHeal(float value);

  Formula& mDelay;
  Formula& mNumber;
  Formula& mRate;
  int32_t mCounter = 0;
};

class AbilityCriticalOnNthAttack : public BattleAbility {
 public:
  AbilityCriticalOnNthAttack();
  void OnInit() override { Reset(); }
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPreApplyHealCalc(DataStructure::BattleEffectApplier& applier) override;

 private:
  void Reset();
  // One counted action; true when it releases.
  bool Count();

  Formula& mNumber;
  int32_t mCounter = 0;
};

class AbilityUltraChargeOnNthAttack : public BattleAbility {
 public:
  AbilityUltraChargeOnNthAttack();
  void OnInit() override { Reset(); }
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPreApplyHealCalc(DataStructure::BattleEffectApplier& applier) override;

 private:
  void Reset();
  void Count();
  void Apply();
  void DelayedEffect(float increment);

  Formula& mDelay;
  Formula& mNumber;
  Formula& mIncrement;
  int32_t mCounter = 0;
};

class AbilityStockpileAttackAfterBeingDodged : public BattleAbility {
 public:
  AbilityStockpileAttackAfterBeingDodged();
  void OnInit() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  int32_t stockpile() const { return mStockpile; }

 private:
  void ApplyEffect();

  Formula& mAtk;
  Formula& mDelay;
  Formula& mStockpileLimit;
  HeldEffect mBuff;
  int32_t mStockpile = 0;
};

class AbilityLeechOnHit : public BattleAbility {
 public:
  AbilityLeechOnHit();
  void OnInit() override {}
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPostApplyHeal(DataStructure::BattleEffect& effect) override;

 private:
  void Apply(float reference);
  void SelfHeal(float value);

  Formula& mRate;
  Formula& mDelay;
};

// The attack bonus is created when the passive holds none that its unit still carries,
// so a revived unit grows a fresh bonus from 0.
class AbilitySlowlyGainAttack : public BattleAbility {
 public:
  AbilitySlowlyGainAttack();
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mStart;
  Formula& mCap;
  Formula& mStackPerSecond;
  Formula& mInterval;
  HeldEffect mAttackBuff;
  float mTimer = 0;
};

class AbilityOpeningCritDamage : public BattleAbility {
 public:
  AbilityOpeningCritDamage();
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mDecayStart;
  Formula& mInitialValue;
  Formula& mDecayPerSecond;
  Formula& mInterval;
  HeldEffect mCritDamageBuff;
  float mTimer = 0;
  float mCurrentValue = 0;
};
