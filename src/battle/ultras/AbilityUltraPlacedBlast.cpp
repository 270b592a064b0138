/*
 * Damages enemies around the caster while showing the blast at a place stored earlier by Begin.
 * The two centres are separate, so moving the caster shifts the damage but not the show.
 */
#include "battle/ultras/AbilityUltraPlacedBlast.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraPlacedBlast::AbilityUltraPlacedBlast(const char* effect, const char* sfx, bool forceMagic)
    : mAtkRatio(AddParam("atk_ratio")),
      mRadius(AddParam("radius")),
      mEffect(effect),
      mSfx(sfx),
      mForceMagic(forceMagic) {}

void AbilityUltraPlacedBlast::Warmup() {
  mEffectAsset = PrepareEffect(mEffect);
  mSfxAsset = PrepareSfx(mSfx);
}

void AbilityUltraPlacedBlast::BeginEffectCycle() {
  // The stored place is read when the event runs, not when it is set up.
  SetupEventAt(-0.1f, [this] { EffectAtPlace(mEffectAsset, mSfxAsset, mPosition, mRotation); });
}

void AbilityUltraPlacedBlast::Trigger() {
  if (mPawn) HitEnemiesNear(mPawn->position(), mRadius.Evaluate(this), mAtkRatio, mForceMagic);
}
