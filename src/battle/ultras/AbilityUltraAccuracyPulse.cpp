#include "battle/ultras/AbilityUltraAccuracyPulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraAccuracyPulse::AbilityUltraAccuracyPulse() : AbilityUltra({0.12f, 0.5f, 0.8f, true}) {}

void AbilityUltraAccuracyPulse::Warmup() {
  mPulseAsset = PrepareEffect("E_Accuracy_Pulse");
  mSfxAsset = PrepareSfx("SFX_AccuracyPulse");
}

void AbilityUltraAccuracyPulse::Trigger() {
  if (!mPawn) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mPulseAsset, GroundSocket(*mPawn), *mPawn, 1.5f);
  PlaySfx(mSfxAsset, 1.0f);
}
