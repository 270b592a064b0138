/*
 * Supplies the values of a magic blow and replaces the effect stage, which the base calls only
 * with a living target.
 */
#include "battle/ultras/AbilityUltraHeavyAttack3.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraHeavyAttack3::AbilityUltraHeavyAttack3()
    : AbilityUltraHeavyStrike(
          {"E_HeavyAttack3_1", "SFX_HeavyAttack3", -0.1f, {0.05f, 0.6f, 0.7f, true}, kBlowDelay, false, true}) {}

void AbilityUltraHeavyAttack3::EffectStage(BattlePawn& victim) {
  // Turned by the victim alone, so the caster's position does not matter.
  EffectAt(mEffectAsset, ChestSocket(victim), victim, GroundRotation(victim), 3.0f);
  PlaySfx(mSfxAsset, 1.0f);
}
