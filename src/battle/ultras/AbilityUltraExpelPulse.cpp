/*
 * The class supplies two steps to the ring base: the pawns to cover and what happens to each.
 */
#include "battle/ultras/AbilityUltraExpelPulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraExpelPulse::AbilityUltraExpelPulse()
    : AbilityUltraRingPulse({0.12f, 0.5f, 0.8f, true}, "E_Expel_Pulse", "E_Expel") {}

const std::vector<BattlePawn*>& AbilityUltraExpelPulse::PulseList() const { return mPawn->enemies(); }

void AbilityUltraExpelPulse::ApplyEffectOn(BattlePawn& pawn) {
  // A pawn with nothing to lose returns before ShowReach, so it gets no reach effect either.
  if (!mPawn || pawn.NumPositiveBattleEffect() == 0) return;
  (void)AbilityUltraSupportApplier{BattleEffectType::Expel}.ApplyTo(*this, *mPawn, pawn);
  ShowReach(pawn);
}
