/*
 * Warmup prepares the slash effect; Trigger then hits, stuns and plays that effect on the target
 * within one call.
 */
#include "battle/ultras/AbilityUltraViolentSlash.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraViolentSlash::AbilityUltraViolentSlash()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAtkRatio(AddParam("atk_ratio")),
      mStunDuration(AddParam("stun_duration")),
      mHpOnRatio(AddParam("hp_on_ratio")),
      mAtkRatioEx(AddParam("atk_ratio_ex")) {}

void AbilityUltraViolentSlash::Warmup() { mEffectAsset = PrepareEffect("E_ViolentSlash"); }

void AbilityUltraViolentSlash::Trigger() {
  Reset();
  BattlePawn* victim = target();
  if (!mPawn || !victim) return;
  if (Lives(victim)) {
    const float share = victim->hitpoints() / victim->attributes().mMaxHitpoints;
    // With atk_ratio 2, atk_ratio_ex 1 and hp_on_ratio 0.3, a share of 0.25 gives 3, while exactly
    // 0.3 stays at 2.
    const float multiplier = mApplyAtkRatio + (share < mApplyHpOnRatio ? mApplyAtkRatioEx : 0.0f);
    Hit(*victim, multiplier, false, false);
  }
  // Tested again because the hit may have killed the target; the effect below plays either way.
  if (Lives(victim)) {
    ApplyEffect(*victim, BattleEffectType::Stun, BattleEffectSpan::Timed, mApplyStunDuration, 0.0f, true, false);
  }
  EffectAt(mEffectAsset, GroundSocket(*victim), *victim, GroundRotation(*victim), 1.5f);
}
