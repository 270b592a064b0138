#pragma once
// Named passives that answer the hits their unit lands through its other abilities:
// - AbilityOverpower: an effective auto hit stuns the target with chance "odds"; hits on
//   a living target under a stun of this passive deal 1 + "ex_dmg_up" times as much;
// - AbilityWallOff: with chance "odds" an auto hit or auto heal heals the unit "delay"
//   seconds later by "ratio" of its amount;
// - AbilityChargeSteal: "delay" seconds after an effective auto hit, up to "max" ultra
//   charge moves from the target to the unit;
// - AbilityDisarm: a blocked hit lowers the target's block rate ("debuff_bow" with a
//   bow, else "debuff_dagger"), stacking up to 20 times;
// - AbilityRuneSmash: with a chance an effective auto hit smashes the enemies within
//   "range" of the target 0.2 s later for magic damage; limit breaks and the suits of
//   kinds 1468 (chance) and 1469 (attack) make it stronger.

#include <cstdint>
#include <memory>

#include "battle/pawn/BattleAbility.h"
#include "platform/Ref.h"

class AbilityOverpower : public BattleAbility {
 public:
  AbilityOverpower();
  void OnInit() override {}
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  Formula& mOdds;
  Formula& mExtraDamageUp;
};

class AbilityWallOff : public BattleAbility {
 public:
  AbilityWallOff();
  void Warmup() override;
  void OnInit() override;
  void OnPostApplyHeal(DataStructure::BattleEffect& effect) override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  void ApplyHeal(const BattlePawn& source, float amount);

  Formula& mDelay;
  Formula& mRatio;
  Formula& mOdds;
  std::shared_ptr<ABM::Request> mEffectAssetPath;
};

class AbilityChargeSteal : public BattleAbility {
 public:
  AbilityChargeSteal();
  void Warmup() override;
  void OnInit() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

 private:
  void ApplyEffect(const Ref<BattlePawn>& target);

  Formula& mMaxSteal;
  Formula& mDelay;
  std::shared_ptr<ABM::Request> mVfxAsset;
  Ref<GameObject> mEffect;
};

class AbilityDisarm : public BattleAbility {
 public:
  AbilityDisarm();
  bool specialStackRule() const override { return true; }
  int32_t stackNumberLimit() const override { return 20; }
  void OnInit() override {}
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  float debuffPerHit() const;

 private:
  Formula& mBlockRateDownBow;
  Formula& mBlockRateDownDagger;
};

class AbilityRuneSmash : public BattleAbility {
 public:
  static constexpr float SuitOddsBonus = 0.05f;
  static constexpr float SuitAtkBonus = 4.0f;
  static constexpr int32_t OddsSuitKind = 1468;
  static constexpr int32_t AtkSuitKind = 1469;
  static constexpr float mEffectBaseRange = 4.0f;
  static constexpr float mReplayTriggerMinGap = 0.2f;

  AbilityRuneSmash();
  void Warmup() override;
  void OnInit() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;
  void OnReplayDamage(DataStructure::BattleDamage& damage) override;
  float GetActivateOdds() const;
  float GetAttackRatio() const;
  bool oddsSuitEquipped() const { return mOddsSuitEquipped; }
  bool atkSuitEquipped() const { return mAtkSuitEquipped; }

 private:
  void CheckSuit();
  int32_t LimitBreakLevel() const;
  void PlayEffectAt(const glm::vec3& point);
  void ApplyDamage(const glm::vec3& point);

  Formula& mRange;
  Formula& mBaseOdds;
  Formula& mBaseAtk;
  Formula& mOddsBonus;
  Formula& mAtkBonus;
  bool mOddsSuitEquipped = false;
  bool mAtkSuitEquipped = false;
  float mLastTriggerTimeInReplay = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
