#pragma once
// AbilityUltraNeutralizingFire: the caster attacks "atk_speed_up" faster for
// "up_duration" seconds, and while that rider lasts each of its auto-attack hits draws
// once on the seeded sequence: below "odds" the hit's target is slowed by
// "atk_speed_down" and loses "def_ratio_down" defence for "down_duration" seconds.
// Either team slows the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraNeutralizingFire : public AbilityUltra {
 public:
  AbilityUltraNeutralizingFire();

  void Warmup() override { mEffectAsset = PrepareEffect("E_NeutralizingFire"); }
  void Trigger() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }

 protected:
  void Reset() override;
  void ApplyEffectSelf();
  void PlayEffect();
  void ApplyEffectTarget(BattlePawn* pawn);

  Formula& mAtkSpeedUp;
  Formula& mOdds;
  Formula& mAtkSpeedDown;
  Formula& mDefRatioDown;
  Formula& mUpDuration;
  Formula& mDownDuration;
  CastValue mApplyAtkSpeedUp{*this, mAtkSpeedUp};
  CastValue mApplyOdds{*this, mOdds};
  CastValue mApplyAtkSpeedDown{*this, mAtkSpeedDown};
  CastValue mApplyDefRatioDown{*this, mDefRatioDown};
  CastValue mApplyUpDuration{*this, mUpDuration};
  CastValue mApplyDownDuration{*this, mDownDuration};
  std::shared_ptr<ABM::Request> mEffectAsset;
  bool mOnStatus = false;
};
