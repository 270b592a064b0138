/*
 * Trigger only presents the pulse, with an effect at the unit's ground socket and a sound, using
 * the assets that Warmup prepared.
 */
#include "battle/abilities/AbilityUltraDefensePulse.h"

#include "battle/abilities/AbilityUltraSupportApplier.h"

void AbilityUltraDefensePulse::Warmup() {
  mPulseAsset = PrepareEffect("E_Defense_Pulse");
  mSfxAsset = PrepareSfx("SFX_DefensePulse");
}

void AbilityUltraDefensePulse::Trigger() {
  if (!mPawn) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mPulseAsset, GroundSocket(*mPawn), *mPawn, 1.5f);
  PlaySfx(mSfxAsset, 1.0f);
}
