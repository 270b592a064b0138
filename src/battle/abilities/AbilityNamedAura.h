#pragma once
// Named passives that keep long-lived attribute effects on units and rewrite their
// values on a period:
// - AbilityCheerleader: "def" defence and "res" resistance per living team member on
//   every team member, once a second;
// - AbilityValkyrie: above "threshold_1" of its hit points the unit gets "def" defence
//   and resistance, else "atk" attack (plus "atk2" below "threshold_2");
// - AbilityOvercomer: "def" defence and resistance per enemy in reach;
// - AbilityPerfection: "atk" attack and "reduction" less damage taken at full health;
// - AbilityPressure: "delay" seconds after the AI settles on a target, it loses
//   "defense_debuff" defence and resistance and "heal_debuff" heal received;
// - AbilityMagicAura: every enemy loses defence and resistance of "factor" x the ultra
//   charge the unit gained so far, at most "limit".
// Each keeps its effect records and only rewrites their values; a record whose effect
// the carrier dropped (at its death) is skipped.

#include <vector>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

class AbilityCheerleader : public BattleAbility {
 public:
  static constexpr float tickInterval = 1.0f;

  struct Instance {
    Ref<BattlePawn> mPawn;
    HeldEffect mDefenseBuff;
    HeldEffect mResistanceBuff;
  };

  AbilityCheerleader();
  bool specialStackRule() const override { return true; }
  void OnInit() override {}
  void Tick(float timeslice) override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  const std::vector<Instance>& instances() const { return mInstances; }

 private:
  void RefreshApply();

  Formula& mDefenseValue;
  Formula& mResistanceValue;
  float mTimer = 0.0f;
  std::vector<Instance> mInstances;
};

class AbilityValkyrie : public BattleAbility {
 public:
  static constexpr float tickInterval = 0.5f;

  AbilityValkyrie();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mAttackValue;
  Formula& mDefenseValue;
  Formula& mAttackValue2;
  Formula& mThreshold1;
  Formula& mThreshold2;
  HeldEffect mAttackBuff;
  HeldEffect mDefenseBuff;
  HeldEffect mResistanceBuff;
  float mTimer = 0.0f;
};

class AbilityOvercomer : public BattleAbility {
 public:
  static constexpr float tickInterval = 1.0f;

  AbilityOvercomer();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mDefensePerEnemy;
  HeldEffect mDefenseBuff;
  HeldEffect mResistanceBuff;
  float mTimer = 0.0f;
};

class AbilityPerfection : public BattleAbility {
 public:
  static constexpr float tickInterval = 1.0f;

  AbilityPerfection();
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  bool effective() const { return mEffective; }

 private:
  Formula& mAttackValue;
  Formula& mReductionValue;
  HeldEffect mAttackBuff;
  bool mEffective = false;
  float mTimer = 0.0f;
};

class AbilityPressure : public BattleAbility {
 public:
  AbilityPressure();
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;

 private:
  void ApplyEffectOn(BattlePawn& target);
  void RemoveEffect();

  Formula& mDefenseDebuff;
  Formula& mHealDebuff;
  Formula& mSwitchDelay;
  Ref<BattlePawn> mCurrentTarget;
  Ref<BattlePawn> mDebuffed;  // the pawn the three debuffs sit on
  bool mApplied = false;
  float mSwitchTimer = 0.0f;
  HeldEffect mCurrentDefenseDebuff;
  HeldEffect mCurrentResistanceDebuff;
  HeldEffect mCurrentHealDebuff;
};

class AbilityMagicAura : public BattleAbility {
 public:
  static constexpr float applyTickInterval = 1.0f;

  struct Instance {
    Ref<BattlePawn> mPawn;
    HeldEffect mDefenseBuff;
    HeldEffect mResistanceBuff;
  };

  AbilityMagicAura();
  bool specialStackRule() const override { return true; }
  void OnInit() override {}
  void Tick(float timeslice) override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  float totalCharge() const { return mTotalCharge; }

 private:
  void UpdateTotalCharge();
  void RefreshApply();
  float EvaluateBuffValue() const;

  std::vector<Instance> mInstances;
  Formula& mLimit;
  Formula& mStackFactor;
  float mLastCharge = 0.0f;
  float mTotalCharge = 0.0f;
  float mApplyTimer = 0.0f;
};
