#pragma once
// AbilityUltraHeavyStrike: the base of the ultras that strike the current target with one
// heavy blow of "atk" a moment after the trigger, on the process-wide timer; the blow
// lands only when the target still lives then. At its moment before the trigger the
// class's effect stage plays on the target while it lives, then the class's slow motion
// is asked for.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraHeavyStrike : public AbilityUltra {
 public:
  void Warmup() override;
  void BeginEffectCycle() override;
  void Trigger() override;

 protected:
  // What a class gives: its assets, the moment of its effect stage (seconds before the
  // trigger, after it when negative), its slow motion, the blow's delay after the
  // trigger and its kind.
  struct Strike {
    const char* effect;
    const char* sfx;
    float effectStageAt;
    SlowMotion slowMotion;
    float blowDelay;
    bool contact;
    bool magic;
  };

  explicit AbilityUltraHeavyStrike(const Strike& strike);

  // On the living target: here the effect at its chest, facing from the caster, for 3 s,
  // and the sound.
  virtual void EffectStage(BattlePawn& victim);

  Formula& mAttackRatio;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;

 private:
  Strike mStrike;
};
