/*
 * Strikes the current target with one undodgeable, physical contact hit scaled by an attack ratio,
 * then shows an effect on the ground beneath it.
 */
#include "battle/abilities/AbilityUltraJudgingWill.h"

#include "battle/BattleDamageCalc.h"
#include "battle/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraJudgingWill::AbilityUltraJudgingWill() : mAtkRatio(AddParam("atk_ratio")) {}

void AbilityUltraJudgingWill::Warmup() { mEffectAsset = PrepareEffect("E_JudgingWill"); }

void AbilityUltraJudgingWill::Reset() { mApplyAtkRatio = mAtkRatio.Evaluate(this); }

void AbilityUltraJudgingWill::Trigger() {
  // The ratio is evaluated again at each trigger, so it follows the current state of its formula.
  Reset();
  BattlePawn* victim = target();
  if (!mPawn || !Lives(victim)) return;
  // The calculation is held by reference and must be adjusted before DoDamage uses it.
  DataStructure::BattleDamageCalc& calc = DamageCalc(*victim, mApplyAtkRatio);
  calc.mContactDamage = true;
  calc.mMagicDamage = false;
  calc.mType |= DamageType::Undodgeable;
  mPawn->DoDamage(calc);
  EffectAt(mEffectAsset, GroundSocket(*victim), *victim, GroundRotation(*victim), 1.5f);
}
