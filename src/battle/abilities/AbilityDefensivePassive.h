#pragma once
// Passives that answer what their unit suffers or holds:
// - AbilityApplyEffectUnderBarrier: the row's effect ("value") while the unit has a
//   barrier, checked every 0.3 s, with a visual at its feet;
// - AbilityParryRiposte: a blocked hit is struck back at the attacker "delay" seconds
//   later for "damage_rate" x the blocked amount (up to five pending, also after death);
// - AbilityDodgeHeal: a dodge starts a heal over time of "heal" x maximum hit points over
//   "duration"; further dodges raise its rate (at most "max_scale" times, softened by
//   "slope") and stretch it (to at most "max_duration");
// - AbilityPhysicalImmuneAfterTakenBigHit: a hit above "threshold" x maximum hit points
//   gives "duration" seconds of immunity to physical damage;
// - AbilityGenerateBarrierWhenNotTakingDamage: a barrier that regrows towards "max" x the
//   mean attack over "regen_time" once "threshold" seconds passed without harm;
// - AbilityUltraChargeWhenReceiveBarrier: "charge" ultra charge when a first barrier
//   arrives;
// - AbilityParryBarrier: a blocked hit gives an ally (preferring those without one) a
//   barrier of "barrier_health_ratio" x the blocked amount for "duration" seconds;
// - AbilityCamouflageAfterDamageTaken: camouflage for "duration" seconds each time the
//   damage taken adds up to "threshold" x maximum hit points;
// - AbilityInflictBurnAfterContactDamageTaken: a melee attacker is set burning.
// AbilityConvertChargeToBarrier never acts.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

class VisualEffectHandler;

class AbilityApplyEffectUnderBarrier : public BattleAbility {
 public:
  static constexpr float tickInterval = 0.3f;

  AbilityApplyEffectUnderBarrier();
  ~AbilityApplyEffectUnderBarrier() override;
  bool specialStackRule() const override { return true; }
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;
  void ClearVisualEffects() override;

 private:
  Formula& mValue;
  float mTimer = tickInterval;
  HeldEffect mBattleEffect;
  std::shared_ptr<ABM::Request> mEffectAsset;
  Ref<VisualEffectHandler> mVisualEffect;
};

class AbilityParryRiposte : public BattleAbility {
 public:
  static constexpr int32_t numStoredInstances = 5;

  struct RiposteInstance {
    bool mPending = false;
    float mCountdown = 0;
    Ref<BattlePawn> mTarget;
    float mNumber = 0;
  };

  AbilityParryRiposte();
  void Warmup() override;
  void OnInit() override;
  void TickEvenWhenDead(float timeslice) override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  bool GetSpecialDamageNumberColor(TextGradient& gradient) const override;
  const std::array<RiposteInstance, numStoredInstances>& instances() const { return mInstances; }

 private:
  void Strike(RiposteInstance& instance);

  Formula& mDelay;
  Formula& mDamageRate;
  std::array<RiposteInstance, numStoredInstances> mInstances;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityDodgeHeal : public BattleAbility {
 public:
  AbilityDodgeHeal();
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mHeal;
  Formula& mDuration;
  Formula& mMaxDuration;
  Formula& mMaxScale;
  Formula& mSlope;
};

class AbilityPhysicalImmuneAfterTakenBigHit : public BattleAbility {
 public:
  AbilityPhysicalImmuneAfterTakenBigHit();
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mThreshold;
  Formula& mDuration;
};

class AbilityGenerateBarrierWhenNotTakingDamage : public BattleAbility {
 public:
  AbilityGenerateBarrierWhenNotTakingDamage();
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  // This barrier shrinks only by absorbing damage.
  void DecayBarrier(DataStructure::BattleEffect& /*effect*/) override {}

 private:
  Formula& mThreshold;
  Formula& mRegenTime;
  Formula& mMax;
  float mThresholdNumber = 0;
  float mTimer = 0;
  HeldEffect mEffect;
  float mCachedHitpoints = 0;
};

class AbilityUltraChargeWhenReceiveBarrier : public BattleAbility {
 public:
  AbilityUltraChargeWhenReceiveBarrier();
  void OnPostReceiveBarrier(DataStructure::BattleEffect& effect) override;

 private:
  Formula& mCharge;
};

class AbilityParryBarrier : public BattleAbility {
 public:
  AbilityParryBarrier();
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  void DecayBarrier(DataStructure::BattleEffect& /*effect*/) override {}

 private:
  BattlePawn* PickRecipient();

  Formula& mBarrierHealthRatio;
  Formula& mDuration;
  std::vector<BattlePawn*> mCandidates;  // reused by every pick
};

class AbilityConvertChargeToBarrier : public BattleAbility {
 public:
  void OnInit() override {}
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};

class AbilityCamouflageAfterDamageTaken : public BattleAbility {
 public:
  AbilityCamouflageAfterDamageTaken();
  void OnInit() override { mAccumulation = 0; }
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mThreshold;
  Formula& mDuration;
  float mAccumulation = 0;
};

class AbilityInflictBurnAfterContactDamageTaken : public BattleAbility {
 public:
  void OnInit() override {}
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};
