#include "battle/ultras/AbilityUltraDefensePulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraDefensePulse::AbilityUltraDefensePulse() : AbilityUltra({0.12f, 1.0f, 0.6f, true}) {}

void AbilityUltraDefensePulse::Warmup() {
  mPulseAsset = PrepareEffect("E_Defense_Pulse");
  mSfxAsset = PrepareSfx("SFX_DefensePulse");
}

void AbilityUltraDefensePulse::Trigger() {
  if (!mPawn) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mPulseAsset, GroundSocket(*mPawn), *mPawn, 1.5f);
  PlaySfx(mSfxAsset, 1.0f);
}
