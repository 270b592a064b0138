#pragma once
// Named passives that add damage or a side effect on their own clock or on the unit's
// hits:
// - AbilityPunishLight: every "interval" seconds, an armour-ignoring strike of faction 4
//   on every enemy closer than 6 units;
// - AbilitySparksShield: a contact hit taken may burn the attacker;
// - AbilityStrongWind: an auto attack may raise the unit's attack and resistance;
// - AbilityWither: an auto attack may drain the ultra charge of up to two enemies;
// - AbilityClawSwipe: every "interval" seconds the auto attacks are empowered for
//   "duration" seconds, dealing more and burning their targets;
// - AbilityBurningFist: every "interval_times" auto attacks, a contact strike on every
//   enemy that also slows them;
// - AbilityChainLightning: every "interval" seconds, a contact strike on every enemy.
// Chance rolls use the seeded battle sequence; Wither's picks the unseeded generator.

#include <memory>

#include "battle/pawn/BattleAbility.h"

class AbilityPunishLight : public BattleAbility {
 public:
  static constexpr float kRadius = 6.0f;
  static constexpr float kFaction = 4.0f;

  AbilityPunishLight();
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnSelfDeath(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mInterval;
  Formula& mAtkRatio;
  std::shared_ptr<ABM::Request> mEffectAsset;
  float mApplyInterval = 0;
  float mApplyAtkRatio = 0;
  float mApplyRadius = 0;
  float mTimer = 0;
  bool mApplying = false;
};

class AbilitySparksShield : public BattleAbility {
 public:
  AbilitySparksShield();
  void OnInit() override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mOdds;
  Formula& mBurningDuration;
  float mApplyOdds = 0;
  float mApplyBurningDuration = 0;
};

class AbilityStrongWind : public BattleAbility {
 public:
  AbilityStrongWind();
  void OnInit() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mOdds;
  Formula& mAtkUpRatio;
  Formula& mResistanceUpRatio;
  Formula& mDuration;
  float mApplyOdds = 0;
  float mApplyAtkUpRatio = 0;
  float mApplyResistanceUpRatio = 0;
  float mApplyDuration = 0;
};

class AbilityWither : public BattleAbility {
 public:
  static constexpr size_t kMaxTargets = 2;

  AbilityWither();
  void Warmup() override;
  void OnInit() override;
  void OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mOdds;
  Formula& mUltraChargeDecrease;
  float mApplyOdds = 0;
  float mApplyUltraChargeDecrease = 0;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityClawSwipe : public BattleAbility {
 public:
  AbilityClawSwipe();
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;
  void OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  bool empowered() const { return mOnStatus; }

 private:
  Formula& mInterval;
  Formula& mDuration;
  Formula& mExAtkRatio;
  float mTimer = 0;
  bool mOnStatus = false;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityBurningFist : public BattleAbility {
 public:
  AbilityBurningFist();
  void Warmup() override;
  void OnInit() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  void Shockwave();

  Formula& mIntervalTimes;
  Formula& mAtkRatio;
  Formula& mAutoSpeedDownRatio;
  Formula& mMoveSpeedDownRatio;
  Formula& mDuration;
  float mCounter = 0;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

class AbilityChainLightning : public BattleAbility {
 public:
  AbilityChainLightning();
  void Warmup() override;
  void OnInit() override;
  void Tick(float timeslice) override;

 private:
  Formula& mInterval;
  Formula& mAtkRatio;
  float mTimer = 0;
  std::shared_ptr<ABM::Request> mEffectAsset;
};

enum class DamageType : int32_t;
enum class BattleEffectType : int32_t;

// Helpers the named passives share.
namespace NamedStrike {
// A request of an effect of the "effects" bundle.
std::shared_ptr<ABM::Request> PrepareEffect(const char* name);
// A timed, purgeable effect of the ability's unit on the receiver, not recorded.
void ApplyTimed(BattleAbility& ability, BattlePawn& pawn, BattlePawn& receiver, BattleEffectType type, float value,
                float duration);
// A plain strike of the ability's unit on a living target with the skill multiplier
// through the battle's shared damage calculation (not magic); nothing on a dead target.
void Strike(BattleAbility& ability, BattlePawn& pawn, BattlePawn* target, float ratio, bool contact, DamageType type,
            float faction = 0.0f);
}  // namespace NamedStrike
