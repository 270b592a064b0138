/*
 * Reads the victim's attack, strikes, then books one and the same amount as a loss on the victim
 * and a gain on the caster, so the two timed effects match.
 */
#include "battle/ultras/AbilityUltraIllusion.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraIllusion::AbilityUltraIllusion()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mStealAtkUpRatio(AddParam("steal_atk_up_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraIllusion::Reset() {
  AbilityUltra::Reset();
  mStealAtkValue = 0.0f;
}

void AbilityUltraIllusion::Trigger() {
  Reset();
  if (!mPawn) return;
  BattlePawn* victim = target();
  if (Lives(victim)) {
    const auto& attributes = victim->attributes();
    // Taken before the hit, so nothing the hit sets off can change it; a ratio of 0.2 on 80 to 120
    // attack steals 20.
    mStealAtkValue = mApplyStealAtkUpRatio * (attributes.mMinAttack + attributes.mMaxAttack) / 2.0f;
    Hit(*victim, mApplyAtkRatio, false, true);
  }
  if (victim) {
    ApplyEffect(*victim, BattleEffectType::AttackDownByValue, BattleEffectSpan::Timed, mApplyDuration, mStealAtkValue,
                true, false);
  }
  ApplyEffect(*mPawn, BattleEffectType::AttackUpByValue, BattleEffectSpan::Timed, mApplyDuration, mStealAtkValue, true,
              false);
}
