#include "battle/ultras/AbilityUltraRingPulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraRingPulse::AbilityUltraRingPulse(const SlowMotion& slowMotion, const char* pulseEffect,
                                             const char* reachEffect)
    : AbilityUltraPulsing(slowMotion), mPulseEffect(pulseEffect), mReachEffect(reachEffect) {}

void AbilityUltraRingPulse::Warmup() {
  mPulseAsset = PrepareEffect(mPulseEffect);
  mEffectAsset = PrepareEffect(mReachEffect);
}

void AbilityUltraRingPulse::Trigger() { StartPulseWithEffect(mPulseAsset); }

void AbilityUltraRingPulse::ShowReach(BattlePawn& pawn) const {
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(pawn), pawn, 1.5f);
}
