/*
 * Prepares a pulse effect and a sound in Warmup and starts both at the trigger, without acting on
 * any unit.
 */
#include "battle/ultras/AbilityUltraPulseShow.h"

AbilityUltraPulseShow::AbilityUltraPulseShow(const SlowMotion& slowMotion, const char* pulseEffect, const char* sfx)
    : AbilityUltraFeetPulse(slowMotion, pulseEffect), mSfx(sfx) {}

void AbilityUltraPulseShow::Warmup() {
  PreparePulse();
  mSfxAsset = PrepareSfx(mSfx);
}

void AbilityUltraPulseShow::Trigger() {
  if (!mPawn) return;
  ShowPulse();
  PlaySfx(mSfxAsset, 1.0f);
}
