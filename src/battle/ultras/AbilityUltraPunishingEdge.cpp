/*
 * Strikes the target, then strips and blocks its positive effects. Each stage needs the target to
 * have survived the one before, so a killing hit leaves no effects and shows nothing.
 */
#include "battle/ultras/AbilityUltraPunishingEdge.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraPunishingEdge::AbilityUltraPunishingEdge()
    : AbilityUltra(InstantStrikeSlowMotion(false)), mAtkRatio(AddParam("atk_ratio")), mDuration(AddParam("duration")) {}

void AbilityUltraPunishingEdge::Warmup() { mEffectAsset = PrepareEffect("E_PunishingEdge"); }

void AbilityUltraPunishingEdge::Trigger() {
  Reset();
  BattlePawn* victim = target();
  if (!mPawn || !Lives(victim)) return;
  Hit(*victim, mApplyAtkRatio, false, false, DamageType::Undodgeable);  // the refill cleared the type
  if (!Lives(victim)) return;
  // Expelling deals with the effects already held, the block below with those still to come.
  ApplyEffect(*victim, BattleEffectType::Expel, BattleEffectSpan::Instantaneous, 0.0f, 0.0f, false, false);
  ApplyEffect(*victim, BattleEffectType::BlockPositive, BattleEffectSpan::Timed, mApplyDuration, 0.0f, true, false);
  if (Lives(victim)) EffectAt(mEffectAsset, GroundSocket(*victim), *victim, GroundRotation(*victim), 3.0f);
}
