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
  void BeginEffectCycle() override { PlaySlowMotion(); }
  void Trigger() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }

 protected:
  void PlaySlowMotion() { SlowMotionAt(0.15f, 0.3f, 0.8f, false); }
  void Reset();
  void ApplyEffectSelf();
  void PlayEffect();
  void ApplyEffectTarget(BattlePawn* pawn);

  Formula& mAtkSpeedUp;
  Formula& mOdds;
  Formula& mAtkSpeedDown;
  Formula& mDefRatioDown;
  Formula& mUpDuration;
  Formula& mDownDuration;
  float mApplyAtkSpeedUp = 0.0f;
  float mApplyOdds = 0.0f;
  float mApplyAtkSpeedDown = 0.0f;
  float mApplyDefRatioDown = 0.0f;
  float mApplyUpDuration = 0.0f;
  float mApplyDownDuration = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
  bool mOnStatus = false;
};
