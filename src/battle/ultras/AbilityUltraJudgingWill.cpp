/*
 * Deals a single hit and then plays its effect; both are skipped when the caster is missing or the
 * target is dead or missing at the trigger.
 */
#include "battle/ultras/AbilityUltraJudgingWill.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraJudgingWill::AbilityUltraJudgingWill()
    : AbilityUltra(InstantStrikeSlowMotion(false)), mAtkRatio(AddParam("atk_ratio")) {}

void AbilityUltraJudgingWill::Warmup() { mEffectAsset = PrepareEffect("E_JudgingWill"); }

void AbilityUltraJudgingWill::Trigger() {
  Reset();
  BattlePawn* victim = target();
  if (!mPawn || !Lives(victim)) return;
  Hit(*victim, mApplyAtkRatio, true, false, DamageType::Undodgeable);
  EffectAt(mEffectAsset, GroundSocket(*victim), *victim, GroundRotation(*victim), 1.5f);
}
