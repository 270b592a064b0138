#pragma once
// Named passives that move damage away from where it lands or keep their unit alive:
// - AbilitySpikyArmor: takes "mitigation" off every non-magic hit and strikes a melee
//   attacker back "delay" seconds later for "deflect" x the hit;
// - AbilityTyranny: half of every hit is split among the unit's allies; "atk" attack per
//   living team member;
// - AbilityProtection: takes "absorb" of every hit on an ally, and "take" x that upon
//   itself;
// - AbilityUnbendingWill: a killing blow leaves 1 hit point, then "duration" seconds of
//   invincibility and a heal of "restore" x maximum hit points, once per "cooldown";
// - AbilityEscapePortal: evasion and camouflage each time the hit points lost add up to
//   "threshold" x maximum hit points.
// Redirected damage is a fixed, insignificant hit of the unit, so two such passives never
// bounce a hit back and forth.

#include <memory>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

class AbilitySpikyArmor : public BattleAbility {
 public:
  static const glm::vec4 damageColTop;
  static const glm::vec4 damageColBottomL;
  static const glm::vec4 damageColBottomR;

  AbilitySpikyArmor();
  void Warmup() override;
  void OnInit() override;
  void OnPreTakeDamage(DataStructure::BattleDamage& damage) override;
  bool GetSpecialDamageNumberColor(TextGradient& gradient) const override;

 private:
  void ApplyDamageTo(const Ref<BattlePawn>& target, float number);

  Formula& mDelay;
  Formula& mDeflectRateFormula;
  Formula& mMitigation;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityTyranny : public BattleAbility {
 public:
  static constexpr float tickInterval = 1.0f;

  AbilityTyranny();
  bool specialStackRule() const override { return true; }
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPreTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  void Refresh();

  Formula& mAttackPerAlly;
  HeldEffect mAttackBuff;
  std::shared_ptr<ABM::Request> mEffectAssetPath;
  float mTimer = 0.0f;
};

class AbilityProtection : public BattleAbility {
 public:
  AbilityProtection();
  void Warmup() override;
  void OnInit() override;
  void OnAllyPreTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mAbsorbRatio;
  Formula& mDamageTakenRatio;
  std::shared_ptr<ABM::Request> mEffectAssetBurst;
  std::shared_ptr<ABM::Request> mEffectAssetPath;
};

class AbilityUnbendingWill : public BattleAbility {
 public:
  AbilityUnbendingWill();
  void Warmup() override;
  void OnInit() override;
  void OnPreTakeDamage(DataStructure::BattleDamage& damage) override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  void OnReplayBattleEffect(DataStructure::BattleEffect& effect) override;

 private:
  void ShowRevival();

  Formula& mCooldown;
  Formula& mInvincibleDuration;
  Formula& mRestore;
  float mTimestamp = 0.0f;
  bool mProc = false;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityEscapePortal : public BattleAbility {
 public:
  AbilityEscapePortal();
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  void ApplyEffect();

  Formula& mThreshold;
  Formula& mDuration;
  Formula& mEvasiveCushion;
  Formula& mEvasiveCushionDuration;
  float mThresholdHitpoints = 0.0f;
  float mCurrentHitpoints = 0.0f;
  float mLostHpAccumulation = 0.0f;
};
