#pragma once
// Passives that keep one lasting, unpurgeable effect on their own unit and switch it by a
// condition tested as time passes. The effect is merged only with this passive's own
// effects (specialStackRule). Each keeps a weak handle to the effect it holds: once the
// unit dropped it (at death) the handle reads null and writes through it are skipped.
// - AbilityApplyEffectWhenHealthLow: the row's effect ("value") while the hit-point share
//   is below "threshold", removed once it is above;
// - AbilityPermanentBattleEffect: the row's effect ("value"), applied once held;
// - AbilityApplyEffectWhenNoEnemyAround: the row's effect at "value" while no enemy is
//   within "range", at 0 otherwise, checked every half second;
// - AbilityApplyEffectWhenNotTakingDamage: the row's effect ("value") once "threshold"
//   seconds passed without an effective hit, removed at the next one;
// - AbilityBoostAttackByAccuracy: an attack bonus of "rate" x accuracy, followed every
//   half second.
// AbilityApplyEffectWhenHealthHigh never acts.

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"

class AbilityApplyEffectWhenHealthLow : public BattleAbility {
 public:
  AbilityApplyEffectWhenHealthLow();
  bool specialStackRule() const override { return true; }
  void OnInit() override { mBattleEffect.Forget(); }
  void Tick(float timeslice) override;
  const HeldEffect& heldEffect() const { return mBattleEffect; }

 private:
  Formula& mThreshold;
  Formula& mValue;
  HeldEffect mBattleEffect;
};

class AbilityApplyEffectWhenHealthHigh : public BattleAbility {};

class AbilityPermanentBattleEffect : public BattleAbility {
 public:
  AbilityPermanentBattleEffect();
  bool specialStackRule() const override { return true; }
  void OnInit() override { mBattleEffect.Forget(); }
  void Tick(float timeslice) override;
  const HeldEffect& heldEffect() const { return mBattleEffect; }

 private:
  Formula& mValue;
  HeldEffect mBattleEffect;
};

class AbilityApplyEffectWhenNoEnemyAround : public BattleAbility {
 public:
  static constexpr float tickInterval = 0.5f;
  // Enemies are looked for within this squared distance of the unit and its team.
  static constexpr float searchRangeSq = 169.0f;

  AbilityApplyEffectWhenNoEnemyAround();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;
  const HeldEffect& heldEffect() const { return mEffect; }

 private:
  Formula& mRange;
  Formula& mValue;
  HeldEffect mEffect;
  float mRangeSq = 0;
  float mTimer = 0;
};

class AbilityApplyEffectWhenNotTakingDamage : public BattleAbility {
 public:
  AbilityApplyEffectWhenNotTakingDamage();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  const HeldEffect& heldEffect() const { return mEffect; }

 private:
  Formula& mThreshold;
  Formula& mValue;
  HeldEffect mEffect;
  float mTimer = 0;
  float mThresholdNumber = 0;
};

class AbilityBoostAttackByAccuracy : public BattleAbility {
 public:
  static constexpr float tickInterval = 0.5f;

  AbilityBoostAttackByAccuracy();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;
  const HeldEffect& heldEffect() const { return mEffect; }

 private:
  Formula& mRate;
  HeldEffect mEffect;
  float mTickTimer = 0;
};
