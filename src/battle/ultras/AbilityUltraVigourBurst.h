#pragma once
// AbilityUltraVigourBurst: every other living ally gains "atk_up_ratio" attack for
// "duration" seconds; the caster gets no bonus, only its own effect, and each buffed
// ally shows one. Either team slows the game for 1.0 s at 0.6 from 0.15 s before the
// trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraVigourBurst : public AbilityUltra {
 public:
  AbilityUltraVigourBurst();

  void Warmup() override;
  void OnInit() override;
  void Trigger() override;

 protected:
  void ApplyEffect();
  void PlayEffectSelf();
  void PlayEffectTarget(BattlePawn& pawn);

  Formula& mAtkUpRatio;
  Formula& mDuration;
  CastValue mApplyAtkUpRatio{*this, mAtkUpRatio};
  CastValue mApplyDuration{*this, mDuration};
  std::shared_ptr<ABM::Request> mEffectAssetSelf;
  std::shared_ptr<ABM::Request> mEffectAssetTarget;
};
