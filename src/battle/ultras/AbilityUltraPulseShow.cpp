#include "battle/ultras/AbilityUltraPulseShow.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraPulseShow::AbilityUltraPulseShow(const SlowMotion& slowMotion, const char* pulseEffect, const char* sfx)
    : AbilityUltra(slowMotion), mPulseEffect(pulseEffect), mSfx(sfx) {}

void AbilityUltraPulseShow::Warmup() {
  mPulseAsset = PrepareEffect(mPulseEffect);
  mSfxAsset = PrepareSfx(mSfx);
}

void AbilityUltraPulseShow::Trigger() {
  if (!mPawn) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mPulseAsset, GroundSocket(*mPawn), *mPawn, 1.5f);
  PlaySfx(mSfxAsset, 1.0f);
}
