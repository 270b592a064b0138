/*
 * Lands one undodgeable hit on the living target, shows the wind at its feet and stuns it if it
 * survives.
 */
#include "battle/ultras/AbilityUltraCleftingWind.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraCleftingWind::AbilityUltraCleftingWind()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mStunDuration(AddParam("stun_duration")) {}

void AbilityUltraCleftingWind::Warmup() { mEffectAsset = PrepareEffect("E_CleftingWind"); }

void AbilityUltraCleftingWind::Trigger() {
  Reset();
  BattlePawn* victim = target();
  if (!mPawn || !Lives(victim)) return;
  Hit(*victim, mApplyAtkRatio, true, false, DamageType::Undodgeable);
  PlayEffectAttachedToTransform(mEffectAsset, GroundSocket(*victim), true, 3.0f);
  // Checked again because the hit may have killed the target; the effect above plays either way.
  if (Lives(victim)) {
    ApplyEffect(*victim, BattleEffectType::Stun, BattleEffectSpan::Timed, mApplyStunDuration, 0.0f, true, false);
  }
}
