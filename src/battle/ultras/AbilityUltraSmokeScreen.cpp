#include "battle/ultras/AbilityUltraSmokeScreen.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraSmokeScreen::AbilityUltraSmokeScreen() : mAtkRatio(AddParam("atk_ratio")), mRadius(AddParam("radius")) {}

void AbilityUltraSmokeScreen::Warmup() {
  mEffectAsset = PrepareEffect("E_SmokeScreen");
  mSfxAsset = PrepareSfx("SFX_SmokeScreen");
}

void AbilityUltraSmokeScreen::BeginEffectCycle() {
  SetupEventAt(-0.1f, [this] { EffectAtPlace(mEffectAsset, mSfxAsset, mPosition, mRotation); });
}

void AbilityUltraSmokeScreen::Trigger() {
  if (mPawn) HitEnemiesNear(mPawn->position(), mRadius.Evaluate(this), mAtkRatio, true);
}
