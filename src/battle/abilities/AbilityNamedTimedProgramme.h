#pragma once
// Named passives that run a programme of their own over the fight or change their unit
// once:
// - AbilityAmuletWitch: three amulets spent at set seconds of combat (team ultra charge,
//   enemy ultra drain, lasting team attack); the ShadowErupt ultra reads the count;
// - AbilityExperimentStart: every interval of combat one of team attack, team defence
//   or ten team heals one second apart, drawn on the unseeded generator;
// - AbilityHitOfDestiny: the unit's first target policy becomes the class Sage;
// - AbilityNurtureDarkness: attack grows with the ultras cast around the unit (reset by
//   its own ultra's completion), defence with every other unit's death.

#include <array>
#include <memory>

#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattleAbility.h"

class AbilityAmuletWitch : public BattleAbility {
 public:
  static constexpr int32_t kAmulets = 3;

  AbilityAmuletWitch();
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;

  int32_t consumedNum() const { return mConsumedNum; }

 private:
  void Reset();
  void Spend(int32_t index);

  Formula& mInterval1;
  Formula& mInterval2;
  Formula& mInterval3;
  Formula& mChargeUp;
  Formula& mChargeDown;
  Formula& mAtkUpRatio;
  std::array<float, kAmulets> mApplyInterval{};
  float mApplyChargeUp = 0;
  float mApplyChargeDown = 0;
  float mApplyAtkUpRatio = 0;
  float mTimer = 0;
  int32_t mConsumedNum = 0;
  std::array<std::shared_ptr<ABM::Request>, kAmulets> mEffectAsset;
  std::array<bool, kAmulets> mConsumed{};
};

class AbilityExperimentStart : public BattleAbility {
 public:
  static constexpr int32_t kHeals = 10;

  AbilityExperimentStart();
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;
  void TickEvenWhenDead(float timeslice) override;

 private:
  void Reset();
  void TeamBuff(BattleEffectType type, float value);
  void Heal();

  Formula& mInterval;
  Formula& mDuration;
  Formula& mAtkUpRatio;
  Formula& mDefUpRatio;
  Formula& mHOTRatio;
  float mApplyInterval = 0;
  float mApplyDuration = 0;
  float mApplyAtkUpRatio = 0;
  float mApplyDefUpRatio = 0;
  float mApplyHOTRatio = 0;
  float mTimer = 0;
  float mHealTimer = 0;
  int32_t mHealCounter = 0;
  bool mOnHeal = false;
  std::array<std::shared_ptr<ABM::Request>, 3> mEffectAsset;
  std::shared_ptr<ABM::Request> mStickerAsset;
};

class AbilityHitOfDestiny : public BattleAbility {
 public:
  void OnInit() override;
};

class AbilityNurtureDarkness : public BattleAbility {
 public:
  AbilityNurtureDarkness();
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) override;
  void OnUltraTriggerOthers(BattleAbility& ultra) override;
  void OnUltraTriggerComplete(BattleAbility& ultra) override;

  int32_t darkPoints() const { return mDarkPt; }
  int32_t deathPoints() const { return mDeathPt; }

 private:
  Formula& mDarkPoint;
  Formula& mDeathPoint;
  Formula& mAtkRatioUp;
  Formula& mDefRatioUp;
  int32_t mDarkPt = 0;
  int32_t mDeathPt = 0;
  HeldEffect mAtkBuff;
  HeldEffect mDefBuff;
};
