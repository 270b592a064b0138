#pragma once
// Named passives on the unit's ultras and ultra charge, and barriers:
// - AbilityApostle: "delay" seconds after each ultra of the unit its team is healed by
//   "healing" x each member's maximum hit points;
// - AbilityRefreshPulse: each time the unit has gathered "requirement" ultra charge, a
//   pulse "delay" seconds later purges its team and expels every enemy;
// - AbilityBarrierPulse: a barrier of "barrier_health" x wisdom for the weakest teammate
//   per charge unit gathered; nothing feeds the count, so it never fires;
// - AbilityBarrierGenerator: a barrier of "barrier_health" x wisdom on the unit once it
//   has gone "refill_delay" seconds without a hit and carries none;
// - AbilityHighCaster: after an ultra, by a roll of "odds", the whole charge of the ultra
//   comes back "delay" seconds later, at most "times" times per "cd" seconds.

#include <cstdint>
#include <memory>

#include "battle/pawn/BattleAbility.h"

class AbilityApostle : public BattleAbility {
 public:
  AbilityApostle();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

 private:
  void Setoff();

  Formula& mDelay;
  Formula& mHealingRatioFormula;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityRefreshPulse : public BattleAbility {
 public:
  AbilityRefreshPulse();
  void Warmup() override;
  void OnInit() override { Warmup(); }
  void Tick(float timeslice) override;

  float counter() const { return mSpIncrementCounter; }

 private:
  void Setoff();

  Formula& mRequiredCharge;
  Formula& mDelay;
  float mLastRecordedCharge = 0;
  float mSpIncrementCounter = 0;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityBarrierPulse : public BattleAbility {
 public:
  AbilityBarrierPulse();
  void Tick(float timeslice) override;

 private:
  void Setoff();
  BattlePawn* PickBarrierTarget() const;

  int32_t mRequiredSp = 1;
  int32_t mSpIncrementCounter = 0;
  Formula& mDelay;
  Formula& mBarrierHealthRateFormula;
};

class AbilityBarrierGenerator : public BattleAbility {
 public:
  AbilityBarrierGenerator();
  void OnInit() override { mTimer = 0; }
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;
  void Tick(float timeslice) override;

 private:
  Formula& mRefillDelay;
  Formula& mBarrierHealthRateFormula;
  float mTimer = 0;
};

class AbilityHighCaster : public BattleAbility {
 public:
  AbilityHighCaster();
  void OnInit() override { mCounter = 0; }
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

 private:
  bool CoolDown();
  void Apply();

  Formula& mDelay;
  Formula& mOdds;
  Formula& mCD;
  Formula& mTimes;
  float mLastTriggerTime = -10000.0f;
  int32_t mCounter = 0;
};
