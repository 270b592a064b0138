/*
 * Starts the pulse effect and the ring together at the trigger. The inherited tick then calls the
 * subclass's ApplyEffectOn for the units reached, and the subclass decides whether to call
 * ShowReach.
 */
#include "battle/ultras/AbilityUltraRingPulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraRingPulse::AbilityUltraRingPulse(const SlowMotion& slowMotion, const char* pulseEffect,
                                             const char* reachEffect)
    : AbilityUltraFeetPulse(slowMotion, pulseEffect), mReachEffect(reachEffect) {}

void AbilityUltraRingPulse::Warmup() {
  PreparePulse();
  mEffectAsset = PrepareEffect(mReachEffect);
}

void AbilityUltraRingPulse::Trigger() {
  if (!mPawn) return;
  ShowPulse();
  StartPulse();
}

void AbilityUltraRingPulse::ShowReach(BattlePawn& pawn) const {
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(pawn), pawn, 1.5f);
}
