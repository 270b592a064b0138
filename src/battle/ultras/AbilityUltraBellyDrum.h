#pragma once
// AbilityUltraBellyDrum: the caster pays "penalty" of its maximum hit points (never
// lethal, past barriers), deals as much fixed damage to an enemy picked on the unseeded
// generator, and steals "hemophagia" life for "duration" seconds. At init it raises the
// caster's stack cap of attack bonuses to "limit"; it can stack further while the
// caster's mergeable attack bonus is below that cap. "atk" is only shown. The drum
// shows over the caster 0.15 s before the trigger; team 1 slows the game for 0.8 s at
// 0.7 from 0.05 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraBellyDrum : public AbilityUltra {
 public:
  AbilityUltraBellyDrum();

  bool ignoreRange() const override { return true; }
  void Warmup() override;
  void OnInit() override;
  void BeginEffectCycle() override;
  void Prepare() override {}
  void Trigger() override;
  bool CanStackFurtherOn(const BattlePawn& pawn) const override;

 protected:
  void PlayEffect();

  Formula& mPenalty;
  Formula& mAttackBuff;
  Formula& mLimit;
  Formula& mHemophagia;
  Formula& mDuration;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
