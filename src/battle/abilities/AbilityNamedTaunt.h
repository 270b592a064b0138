#pragma once
// Passives that bend the enemy's behaviour:
// - AbilityAnticaster: an effective critical hit of another of the unit's abilities
//   silences its target for "duration" seconds ("odds" is read and left unused);
// - AbilityChargedTaunt: every "charge" of ultra charge gathered (spending never counts
//   against it) taunts every enemy in range and raises the unit's healing received;
// - AbilityBrambleTaunt: every "cooldown" seconds one random enemy in range is taunted;
//   while the taunt holds, every hit the unit takes comes back onto that enemy 0.2 s
//   later as a fixed, insignificant strike;
// - AbilityShadowSpace: at the first skirmish and every "cooldown" seconds two random
//   living enemies are silenced; while "duration" lasts, every enemy that lands a
//   critical hit, dodges or blocks near the unit is struck. Two suits adjust the cooldown
//   and the duration.
// Random picks draw from the engine's generator (Random), not from the seeded sequence.

#include <memory>

#include "battle/pawn/BattleAbility.h"
#include "core/Events.h"
#include "platform/Ref.h"

class AbilityAnticaster : public BattleAbility {
 public:
  AbilityAnticaster() : mDuration(AddParam("duration")), mOdds(AddParam("odds")) {}
  bool specialStackRule() const override { return true; }
  void OnInit() override {}
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mDuration;
  Formula& mOdds;
};

class AbilityChargedTaunt : public BattleAbility {
 public:
  AbilityChargedTaunt()
      : mRequiredCharge(AddParam("charge")), mDuration(AddParam("duration")), mHealBonus(AddParam("heal_bonus")) {}
  bool specialStackRule() const override { return true; }
  int32_t aggroOverridePriority() const override { return 100; }
  void OnInit() override {}
  void Tick(float timeslice) override;
  float accumulatedCharge() const { return mAccumulatedCharge; }

 private:
  void Activate();

  Formula& mRequiredCharge;
  Formula& mDuration;
  Formula& mHealBonus;
  float mAccumulatedCharge = 0.0f;
  float mCachedCharge = 0.0f;
};

class AbilityBrambleTaunt : public BattleAbility {
 public:
  static constexpr float kReflectDelay = 0.2f;

  AbilityBrambleTaunt() : mCoolDown(AddParam("cooldown")), mDuration(AddParam("duration")) {}
  int32_t aggroOverridePriority() const override { return 100; }
  void OnInit() override {}
  void Tick(float timeslice) override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  BattlePawn* tauntTarget() const { return mTauntTarget.Get(); }
  bool inEffect() const { return mInEffect; }

 private:
  void Taunt();
  bool TauntLost() const;
  void EndTaunt();
  void Reflect(float number);

  Formula& mCoolDown;
  Formula& mDuration;
  float mActivateTimer = 0.0f;
  float mInEffectTimer = 0.0f;
  bool mInEffect = false;
  Ref<BattlePawn> mTauntTarget;
};

class AbilityShadowSpace : public BattleAbility {
 public:
  static constexpr int32_t CoolDownSuitKind = 1472;
  static constexpr int32_t DurationSuitKind = 1473;
  static constexpr float CoolDownBonus = -5.0f;
  static constexpr float DurationBonus = 5.0f;
  static constexpr int32_t EffectedEnemyCount = 2;

  AbilityShadowSpace();
  ~AbilityShadowSpace() override;
  void OnInit() override;
  void OnRelease() override;
  void Tick(float timeslice) override;
  void OnEnemyDealDamage(DataStructure::BattleDamage& damage) override;
  void OnEnemyTakeDamage(DataStructure::BattleDamage& damage) override;
  // The first silence, when no cooldown has brought one yet.
  void OnBattleBegin();
  bool inEffect() const { return mInEffect; }
  bool coolDownSuitEquipped() const { return mCoolDownSuitEquipped; }
  bool durationSuitEquipped() const { return mDurationSuitEquipped; }

 private:
  // Holds the bus subscription: the bus keeps it weakly and the ability owns it.
  struct SkirmishListener {
    AbilityShadowSpace* mOwner = nullptr;
    void OnSkirmishEnter() { mOwner->OnBattleBegin(); }
  };

  float CoolDown();
  float Duration();
  void Silence();
  void Open();
  void Punish(BattlePawn* enemy);
  void Strike(BattlePawn& enemy);
  void Unsubscribe();

  Formula& mCoolDown;
  Formula& mDuration;
  Formula& mBaseAtk;
  Formula& mAtkBonus;
  bool mCoolDownSuitEquipped = false;
  bool mDurationSuitEquipped = false;
  float mActivateTimer = 0.0f;
  float mInEffectTimer = 0.0f;
  bool mInEffect = false;
  bool mFirstTime = true;
  std::shared_ptr<SkirmishListener> mListener;
  Events::HandlerPtr mSkirmishEnterHandler;
};
