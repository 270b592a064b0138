#pragma once
// AbilityUltraIsolateBattlefield: the caster gains "block_ratio" block rate for
// "duration" seconds and every enemy in reach is drawn onto it as long (a taunt of
// priority 0, so a stronger taunt on the same enemy wins). Either team slows the game
// for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraIsolateBattlefield : public AbilityUltra {
 public:
  AbilityUltraIsolateBattlefield();

  void Warmup() override { mEffectAsset = PrepareEffect("E_IsolateBattlefield"); }
  void Trigger() override;

 protected:
  void ApplyEffect();
  void PlayEffect();

  Formula& mBlockRatio;
  Formula& mDuration;
  CastValue mApplyBlockRate{*this, mBlockRatio};
  CastValue mApplyDuration{*this, mDuration};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
