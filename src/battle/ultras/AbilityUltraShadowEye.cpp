#include "battle/ultras/AbilityUltraShadowEye.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraShadowEye::AbilityUltraShadowEye() : mAtkRatio(AddParam("atk_ratio")), mRadius(AddParam("radius")) {}

void AbilityUltraShadowEye::Warmup() {
  mEffectAsset = PrepareEffect("E_ShadowEye_New");
  mSfxAsset = PrepareSfx("SFX_ShadowEye");
}

void AbilityUltraShadowEye::BeginEffectCycle() {
  SetupEventAt(-0.1f, [this] { EffectAtPlace(mEffectAsset, mSfxAsset, mPosition, mRotation); });
}

void AbilityUltraShadowEye::Trigger() {
  if (mPawn) HitEnemiesNear(mPawn->position(), mRadius.Evaluate(this), mAtkRatio, false);
}
