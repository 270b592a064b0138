/*
 * Trigger deals two hits in a row: the first through Hit, the second through a damage calc whose
 * attack values are overwritten before DoDamage.
 */
#include "battle/ultras/AbilityUltraCondemn.h"

#include "battle/BattleDamageCalc.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraCondemn::AbilityUltraCondemn()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mAtkByHpRatio(AddParam("atk_by_hp_ratio")) {}

void AbilityUltraCondemn::Trigger() {
  Reset();
  BattlePawn* victim = target();
  if (!mPawn || !Lives(victim)) return;
  Hit(*victim, mApplyAtkRatio, true, false);
  DataStructure::BattleDamageCalc& second = DamageCalc(*victim, 1.0f);
  // Both ends of the attack are set equal: 5000 maximum hit points at a ratio of 0.1 give 500 for
  // each.
  second.mMinAttack = mPawn->attributes().mMaxHitpoints * mApplyAtkByHpRatio;
  second.mMaxAttack = second.mMinAttack;
  second.mContactDamage = true;
  second.mMagicDamage = false;
  mPawn->DoDamage(second);
}
