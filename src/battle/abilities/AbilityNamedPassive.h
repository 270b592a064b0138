#pragma once
// The first named passives:
// - AbilityChivalry: an attacker that hits a team-mate within 13 units draws the unit's
//   aggro and is marked; the unit's hits on marked attackers gain "attack_up". Marks last
//   the whole battle.
// - AbilityReliant: every positive effect from another source raises an attack effect by
//   "atk_up", every negative one lowers it by "atk_down", within ["lower", "upper"]; one
//   source ability counts again only once its trigger count changed.
// - AbilityRusher: the auto attack's rate is scaled by "playrate" (three values) as the
//   count of consecutive attacks on one target passes "threshold" (two values).
// - AbilityDuelyst: a speed burst toward the first opponent of each clash, then a
//   mutual aggro lock of "duration" with every new target.
// - AbilityBerserker: attack ("attack_buff") and critical rate ("critical_buff") in
//   "tier" steps as hit points fall, evaluated every second.
// - AbilityReaper: "increment" more damage per enemy death, up to "limit" deaths.
// - AbilitySafeMode: a barrier bonus of "barrier", and "atk" more attack with a visual
//   while the unit holds a barrier.
// - AbilitySharpEye: accuracy rising by "increment" with every auto hit up to "max";
//   an expel sets it back to 0 instead of removing it.
// AbilityLineage and AbilityAceArcher never act and ignore their parameter text.

#include <map>
#include <memory>
#include <set>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"
#include "core/Events.h"
#include "platform/Ref.h"

class AIController;
class VisualEffectHandler;

class AbilityChivalry : public BattleAbility {
 public:
  // Team-mates hit farther than this squared distance from the unit are not defended.
  static constexpr float defendRangeSq = 169.0f;

  AbilityChivalry();
  void OnInit() override {}
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnAllyTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mAttackUp;
  // Battle ids of the marked attackers (ids, so that a freed unit leaves nothing dangling).
  std::set<int32_t> mEvaluatedEnemies;
};

class AbilityReliant : public BattleAbility {
 public:
  AbilityReliant();
  void OnInit() override;
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) override;
  float absoluteValue() const { return mAbsoluteValue; }

 private:
  bool IsValidApplier(const BattleAbility* ability);

  Formula& mAtkUp;
  Formula& mAtkDown;
  Formula& mUpper;
  Formula& mLower;
  // Source abilities by address, only compared, never dereferenced.
  std::map<const BattleAbility*, int32_t> mAppliedAbilities;
  HeldEffect mBattleEffectUp;
  HeldEffect mBattleEffectDn;
  float mAbsoluteValue = 0;
};

class AbilityRusher : public BattleAbility {
 public:
  static constexpr int32_t numRange = 3;

  AbilityRusher();
  ~AbilityRusher() override;
  void OnInit() override;
  void OnRelease() override;
  void OnAbilityActivate(BattleAbility& ability) override;
  void OnAbilityDeactivate(BattleAbility& ability) override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;
  int32_t count() const { return mCount; }

 private:
  void OnAttackUnleash();
  void ResetPlayrate();
  void Unsubscribe();

  std::vector<Formula*> mPlayrate;
  std::vector<Formula*> mThreshold;
  BattleAbility* mAutoAttack = nullptr;
  Ref<BattlePawn> mPreviousTarget;
  int32_t mCount = 0;
  float mOriginPlayrate = 1.0f;
  bool mSubscribed = false;
  // The act-trigger handler reaches the passive through this token only, so a handler
  // left behind by a passive freed unreleased does nothing.
  std::shared_ptr<AbilityRusher*> mSelf = std::make_shared<AbilityRusher*>(this);
};

class AbilityDuelyst : public BattleAbility {
 public:
  static constexpr float speedModifier = 0.3f;

  AbilityDuelyst();
  ~AbilityDuelyst() override;
  int32_t aggroOverridePriority() const override { return 100; }
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnRelease() override;
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  BattlePawn* rival() const { return mRival.Get(); }
  bool applicable() const { return mApplicable; }

 private:
  // The bus holds its handler through this object weakly, so a freed passive is never
  // called.
  struct SkirmishListener {
    AbilityDuelyst* mOwner = nullptr;
    void OnSkirmishExit() {
      if (mOwner) mOwner->OnSkirmishExit();
    }
  };

  void EndEffect();
  void OnSkirmishExit();
  void Unsubscribe();

  Formula& mDuration;
  AIController* mController = nullptr;
  bool mApplicable = true;
  Ref<BattlePawn> mRival;
  HeldEffect mMovementSpeedBuff;
  std::shared_ptr<SkirmishListener> mListener;
  Events::HandlerPtr mSkirmishExitHandler;
};

class AbilityLineage : public BattleAbility {
 public:
  void OnInit() override {}
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};

class AbilityBerserker : public BattleAbility {
 public:
  static constexpr float evaluationInterval = 1.0f;

  AbilityBerserker();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mTier;
  Formula& mAttackBuff;
  Formula& mCriticalBuff;
  HeldEffect mAttackBuffEffect;
  HeldEffect mCriticalBuffEffect;
  float mTimer = 0;
  float mTierConversion = 0;
};

class AbilityReaper : public BattleAbility {
 public:
  AbilityReaper();
  void OnInit() override;
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  int32_t counter() const { return mCounter; }

 private:
  Formula& mIncrement;
  Formula& mLimit;
  int32_t mCounter = 0;
  float mIncrementValue = 0;
};

class AbilityAceArcher : public BattleAbility {
 public:
  void OnInit() override {}
  void SerializeLine(std::string_view /*key*/, const std::vector<std::string_view>& /*fields*/) override {}
};

class AbilitySafeMode : public BattleAbility {
 public:
  AbilitySafeMode();
  ~AbilitySafeMode() override;
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;
  void ClearVisualEffects() override { RemoveEffect(); }
  bool effective() const { return mEffective; }

 private:
  void RemoveEffect();

  Formula& mBarrier;
  Formula& mAtk;
  bool mEffective = false;
  HeldEffect mAttackBuff;
  std::shared_ptr<ABM::Request> mEffectAsset;
  Ref<VisualEffectHandler> mEffectHandler;
};

class AbilitySharpEye : public BattleAbility {
 public:
  AbilitySharpEye();
  bool specialStackRule() const override { return true; }
  void OnInit() override;
  bool OnExpelPositiveBattleEffect(DataStructure::BattleEffect& effect) override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mMax;
  Formula& mIncrement;
  HeldEffect mEffect;
};
