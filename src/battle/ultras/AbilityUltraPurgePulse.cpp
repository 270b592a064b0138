#include "battle/ultras/AbilityUltraPurgePulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraPurgePulse::AbilityUltraPurgePulse() : AbilityUltraPulsing({0.12f, 0.8f, 0.6f, true}) {}

void AbilityUltraPurgePulse::Warmup() {
  mPulseAsset = PrepareEffect("E_Purge_Pulse");
  mEffectAsset = PrepareEffect("E_Purge");
}

void AbilityUltraPurgePulse::Trigger() {
  StartPulseWithEffect(mPulseAsset);
}

const std::vector<BattlePawn*>& AbilityUltraPurgePulse::PulseList() const { return mPawn->teamList(); }

void AbilityUltraPurgePulse::ApplyEffectOn(BattlePawn& pawn) {
  if (!mPawn || pawn.NumNegativeBattleEffect() == 0) return;
  (void)AbilityUltraSupportApplier{BattleEffectType::PurgeRandom}.ApplyTo(*this, *mPawn, pawn);
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(pawn), pawn, 1.5f);
}
