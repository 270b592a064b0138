/*
 * The constructor passes assets and timings to AbilityUltraHeavyStrike, and EffectStage supplies
 * the marking step on the victim.
 */
#include "battle/ultras/AbilityUltraDestruct.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraDestruct::AbilityUltraDestruct()
    : AbilityUltraHeavyStrike(
          {"E_Destruct", "SFX_Destruct", 0.5f, {-0.2f, 1.2f, 0.6f, true}, kBlowDelay, false, true}) {}

void AbilityUltraDestruct::EffectStage(BattlePawn& victim) {
  // glm takes w first, so this is the identity rotation and the victim's facing plays no part.
  EffectAt(mEffectAsset, GroundSocket(victim), victim, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 3.0f);
  PlaySfx(mSfxAsset, 1.0f);
  ApplyEffect(victim, BattleEffectType::MovementSpeedDown, BattleEffectSpan::Timed, kSlowDuration, kSlowValue, false,
              true);
}
