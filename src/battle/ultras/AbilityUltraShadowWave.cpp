/*
 * Supplies the ring pulse base with the units to sweep and with what happens to each one reached.
 */
#include "battle/ultras/AbilityUltraShadowWave.h"

#include "battle/BattleDamageCalc.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraShadowWave::AbilityUltraShadowWave()
    : AbilityUltraRingPulse({0.12f, 0.5f, 0.8f, true}, "E_Purge_Pulse", "E_Purge"), mAttackRatio(AddParam("atk")) {}

const std::vector<BattlePawn*>& AbilityUltraShadowWave::PulseList() const { return mPawn->enemies(); }

void AbilityUltraShadowWave::ApplyEffectOn(BattlePawn& pawn) {
  if (!mPawn) return;
  // Taken before the blow, which may remove the pawn; the reach effect shows only if the handle
  // still resolves.
  const Ref<BattlePawn> enemy = &pawn;
  DataStructure::BattleDamageCalc& calc = DamageCalc(pawn, mAttackRatio.Evaluate(this));
  calc.mContactDamage = false;
  // At 2.0 the rate stays at 1 or more until an enemy lowers it by over 1.0.
  calc.mCriticalRate = kCriticalRate;
  calc.mMagicDamage = mPawn->dealsMagicDamage();
  mPawn->DoDamage(calc);
  if (BattlePawn* hit = enemy.Get()) ShowReach(*hit);
}
