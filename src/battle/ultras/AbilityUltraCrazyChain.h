#pragma once
// AbilityUltraCrazyChain: for "duration" seconds the caster gains "atk_up_ratio" attack
// and loses "def_down_ratio" defence and resistance, and each of its auto attacks in
// that window brings one extra contact blow of the ultra on the same target, dealt just
// before the auto attack lands. The window is counted every frame, also while the
// caster is dead. Team 1 slows the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraCrazyChain : public AbilityUltra {
 public:
  AbilityUltraCrazyChain();

  void Warmup() override;
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;
  void OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }

 protected:
  void ApplyEffect();
  void PlayEffect();

  Formula& mAtkUpRatio;
  Formula& mDefDownRatio;
  Formula& mDuration;
  CastValue mApplyAtkUpRatio{*this, mAtkUpRatio};
  CastValue mApplyDefDownRatio{*this, mDefDownRatio};
  CastValue mApplyDuration{*this, mDuration};
  bool mOnStatus = false;
  float mMaxTimer = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
