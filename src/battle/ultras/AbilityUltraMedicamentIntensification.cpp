/*
 * Strengthens one ally and makes that ally pay for it in health. Trigger chooses the ally once,
 * then takes it through the buffs, the damage and the effect in that order. The two steps that
 * change the ally check for themselves that it still lives, while the effect only needs it to be
 * there.
 */
#include "battle/ultras/AbilityUltraMedicamentIntensification.h"

#include "battle/BattleDamageCalc.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "core/EnumFlags.h"

AbilityUltraMedicamentIntensification::AbilityUltraMedicamentIntensification()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkSpeedUp(AddParam("atk_speed_up")),
      mAtkUpRatio(AddParam("atk_up_ratio")),
      mDuration(AddParam("duration")),
      mLoseHpRatio(AddParam("lose_hp_ratio")) {}

void AbilityUltraMedicamentIntensification::Warmup() { mEffectAsset = PrepareEffect("E_MedicamentIntensification"); }

BattlePawn* AbilityUltraMedicamentIntensification::SelectTarget() const {
  if (!mPawn) return nullptr;
  BattlePawn* best = nullptr;
  float bestAverage = 0.0f;
  for (BattlePawn* ally : mPawn->allies()) {
    if (!Lives(ally)) continue;
    const float average = (ally->attributes().mMinAttack + ally->attributes().mMaxAttack) * 0.5f;
    // The first living ally is taken whatever its average, so the starting 0 is never compared.
    // Attack ranges of 40-60, 70-90 and 60-100 average 50, 80 and 80, and >= gives the third ally
    // the tie.
    if (!best || average >= bestAverage) {
      best = ally;
      bestAverage = average;
    }
  }
  return best;
}

void AbilityUltraMedicamentIntensification::Trigger() {
  Reset();
  const Ref<BattlePawn> target = SelectTarget();
  ApplyEffect(target.Get());
  ApplyDamageTarget(target.Get());
  PlayEffect(target.Get());
}

void AbilityUltraMedicamentIntensification::ApplyEffect(BattlePawn* target) {
  if (!mPawn || !Lives(target)) return;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AutoAttackSpeedUp, mApplyDuration, mApplyAtkSpeedUp, true)
      .ApplyTo(*this, *mPawn, *target);
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AttackUp, mApplyDuration, mApplyAtkUpRatio, true)
      .ApplyTo(*this, *mPawn, *target);
}

void AbilityUltraMedicamentIntensification::ApplyDamageTarget(BattlePawn* target) {
  if (!mPawn || !Lives(target)) return;
  DataStructure::BattleDamageCalc& calc = DamageCalc(*target, 1.0f);
  // Equal bounds leave the blow no spread: at a ratio of 0.2 an ally with 500 hit points left
  // takes 100.
  calc.mMinAttack = mApplyLoseHpRatio * target->hitpoints();
  calc.mMaxAttack = calc.mMinAttack;
  calc.mContactDamage = false;
  calc.mMagicDamage = false;
  // Assigned rather than added with |=, so it replaces whatever type the calc held before.
  calc.mType = DamageType::Fixed | DamageType::Undodgeable;
  mPawn->DoDamage(calc);
}

void AbilityUltraMedicamentIntensification::PlayEffect(BattlePawn* target) {
  if (target) EffectAt(mEffectAsset, ChestSocket(*target), *target, GroundRotation(*target), 1.5f);
}
