/*
 * Supplies the ring base with the caster's team and with what happens to each member reached.
 */
#include "battle/ultras/AbilityUltraPurgePulse.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraPurgePulse::AbilityUltraPurgePulse()
    : AbilityUltraRingPulse({0.12f, 0.8f, 0.6f, true}, "E_Purge_Pulse", "E_Purge") {}

const std::vector<BattlePawn*>& AbilityUltraPurgePulse::PulseList() const { return mPawn->teamList(); }

void AbilityUltraPurgePulse::ApplyEffectOn(BattlePawn& pawn) {
  // A member with nothing to remove is left alone and shows no reach effect either.
  if (!mPawn || pawn.NumNegativeBattleEffect() == 0) return;
  (void)AbilityUltraSupportApplier{BattleEffectType::PurgeRandom}.ApplyTo(*this, *mPawn, pawn);
  ShowReach(pawn);
}
