#pragma once
// Named passives that answer events around their unit and are rationed:
// - AbilityCoveringFire: a teammate's hit may give the unit ultra charge and send a
//   projectile that strikes the same target on arrival;
// - AbilityCuttingEdge: nullifies an enemy auto attack on the unit and strikes the enemy
//   with the fewest hit points; a strike that is not dodged speeds up the unit's attacks;
// - AbilitySeeThrough: turns a debuff about to land on the unit into nothing and gives
//   the unit a barrier instead;
// - AbilityHarvestSoul: a debuff landing anywhere gives the unit ultra charge and a heal
//   0.1 s later, then a cooldown.
// The first three fire at most "times" times per window: a window opens with its first
// firing and lasts "interval" seconds of combat.

#include <map>
#include <memory>

#include "battle/BattleEffectApplier.h"
#include "battle/pawn/BattleAbility.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The rationing window of the three windowed passives.
class AbilityWindowedPassive : public BattleAbility {
 public:
  void Tick(float timeslice) override;

 protected:
  bool WindowOpen() const { return mTriggerTime < mApplyTriggerTimes; }
  void ResetWindow() {
    mTimer = 0;
    mTriggerTime = 0;
  }

  float mApplyInterval = 0;
  float mApplyTriggerTimes = 0;
  float mTimer = 0;
  float mTriggerTime = 0;
};

class AbilityCoveringFire : public AbilityWindowedPassive {
 public:
  static constexpr float kProjectileSpeed = 15.0f;

  AbilityCoveringFire();
  ~AbilityCoveringFire() override;
  void Warmup() override;
  void OnInit() override;
  void OnRelease() override;
  void OnAllyDealDamage(DataStructure::BattleDamage& damage) override;

  size_t inFlight() const { return mDispatchedEffects.size(); }

 private:
  void Launch(BattlePawn* target);
  void OnApplyShootedEffect(GameObject* object);

  Formula& mProbability;
  Formula& mAtkRatio;
  Formula& mInterval;
  Formula& mTriggerTimes;
  Formula& mChargeValue;
  std::shared_ptr<ABM::Request> mEffectTrajectory;
  std::shared_ptr<ABM::Request> mEffectShooted;
  // Projectiles in flight by object, each with a weak handle on itself and its target.
  struct Dispatched {
    Ref<GameObject> object;
    Ref<BattlePawn> target;
  };
  std::map<GameObject*, Dispatched> mDispatchedEffects;
  float mApplyProbability = 0;
  float mApplyAtkRatio = 0;
  float mApplyChargeValue = 0;
  // Projectile callbacks hold this weakly: they may arrive after the ability is gone.
  std::shared_ptr<AbilityCoveringFire*> mSelf;
};

class AbilityCuttingEdge : public AbilityWindowedPassive {
 public:
  AbilityCuttingEdge();
  void Warmup() override;
  void OnInit() override;
  void OnPreTakeDamage(DataStructure::BattleDamage& damage) override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mInterval;
  Formula& mAtkRatio;
  Formula& mTriggerTimes;
  Formula& mAutoSpeedUpValue;
  Formula& mDuration;
  float mApplyAtkRatio = 0;
  float mApplyAutoSpeedUpValue = 0;
  float mApplyDuration = 0;
  std::shared_ptr<ABM::Request> mEffectAssetSelf;
  std::shared_ptr<ABM::Request> mEffectAssetTarget;
};

class AbilitySeeThrough : public AbilityWindowedPassive {
 public:
  AbilitySeeThrough();
  void OnInit() override;
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override;

 private:
  Formula& mInterval;
  Formula& mAtkRatioByBarrier;
  Formula& mTriggerTimes;
  Formula& mDuration;
  float mApplyAtkRatioByBarrier = 0;
  float mApplyDuration = 0;
  // The barrier's own applier: the cancelled application may be on the shared one.
  DataStructure::BattleEffectApplier mBarrierApplier;
};

class AbilityHarvestSoul : public BattleAbility {
 public:
  static constexpr float kDelay = 0.1f;

  AbilityHarvestSoul();
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override;
  void OnPawnPostApplyBattleEffect(BattlePawn& receiver, DataStructure::BattleEffectApplier& applier) override;

  bool onCooldown() const { return mOnStatus; }

 private:
  void Harvest();

  Formula& mHealByHpRatio;
  Formula& mUltraCharge;
  Formula& mInterval;
  float mApplyHealByHpRatio = 0;
  float mApplyUltraCharge = 0;
  float mApplyInteval = 0;
  float mTimer = 0;
  bool mOnStatus = false;
  std::shared_ptr<ABM::Request> mVfxAsset;
};
