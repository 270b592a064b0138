#include "battle/ultras/AbilityUltraExpelPulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraExpelPulse::AbilityUltraExpelPulse() : AbilityUltraPulsing({0.12f, 0.5f, 0.8f, true}) {}

void AbilityUltraExpelPulse::Warmup() {
  mPulseAsset = PrepareEffect("E_Expel_Pulse");
  mEffectAsset = PrepareEffect("E_Expel");
}

void AbilityUltraExpelPulse::Trigger() {
  StartPulseWithEffect(mPulseAsset);
}

const std::vector<BattlePawn*>& AbilityUltraExpelPulse::PulseList() const { return mPawn->enemies(); }

void AbilityUltraExpelPulse::ApplyEffectOn(BattlePawn& pawn) {
  if (!mPawn || pawn.NumPositiveBattleEffect() == 0) return;
  (void)AbilityUltraSupportApplier{BattleEffectType::Expel}.ApplyTo(*this, *mPawn, pawn);
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(pawn), pawn, 1.5f);
}
