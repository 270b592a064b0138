/*
 * Drives passives that hold one scripted effect on their own unit and decide in Tick when it is
 * added, dropped or revalued. Effects go on through ApplyHeld, and the returned handle sits in a
 * HeldEffect, whose held() tells Tick whether a switch is still due. Two of the passives create
 * their effect in OnInit at value 0 and afterwards only rewrite the number, so their OnInit has to
 * run before Tick can show anything.
 */
#include "battle/abilities/AbilityHeldEffect.h"

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "platform/GameObject.h"

namespace {

// The held effect of the passive on its own unit, not purgeable.
BattlePawn::EffectHandle ApplyHeld(BattleAbility& ability, BattlePawn& pawn, BattleEffectType type, float value,
                                   bool needRecord) {
  return PassiveEffect::Apply(ability, pawn, pawn, type, BattleEffectSpan::ControlledByScript, value, false,
                              needRecord);
}

}  // namespace

AbilityApplyEffectWhenHealthLow::AbilityApplyEffectWhenHealthLow()
    : mThreshold(AddParam("threshold")), mValue(AddParam("value")) {}

void AbilityApplyEffectWhenHealthLow::Tick(float /*timeslice*/) {
  if (!mPawn || !mData) return;
  const float maxHp = mPawn->attributes().mMaxHitpoints;
  // Written as a negated comparison so that a NaN maximum also leaves here, before the division.
  if (!(maxHp > 0.0f)) return;
  const float share = mPawn->hitpoints() / maxHp;
  const float threshold = mThreshold.Evaluate(this);
  if (mBattleEffect.held()) {
    // Both tests are strict, so a share equal to the threshold changes nothing. With threshold 0.3
    // and 1000 maximum hit points, the effect comes at 299, stays at 300 and goes at 301.
    if (threshold < share) mBattleEffect.Delete(*mPawn);
  } else if (threshold > share) {
    mBattleEffect.Hold(ApplyHeld(*this, *mPawn, mData->mEffectType, mValue.Evaluate(this), false));
  }
}

AbilityPermanentBattleEffect::AbilityPermanentBattleEffect() : mValue(AddParam("value")) {}

void AbilityPermanentBattleEffect::Tick(float /*timeslice*/) {
  // The held() test makes this apply once, and again if the handle ever reads empty.
  if (!mPawn || !mData || mBattleEffect.held()) return;
  mBattleEffect.Hold(ApplyHeld(*this, *mPawn, mData->mEffectType, mValue.Evaluate(this), false));
}

AbilityApplyEffectWhenNoEnemyAround::AbilityApplyEffectWhenNoEnemyAround()
    : mRange(AddParam("range")), mValue(AddParam("value")) {}

void AbilityApplyEffectWhenNoEnemyAround::OnInit() {
  if (!mPawn || !mData) return;
  mEffect.Hold(ApplyHeld(*this, *mPawn, mData->mEffectType, 0.0f, false));
  const float range = mRange.Evaluate(this);
  // Squared once here so that Tick can compare squared distances without a root. A later change of
  // the formula's result is not picked up.
  mRangeSq = range * range;
}

void AbilityApplyEffectWhenNoEnemyAround::Tick(float timeslice) {
  if (!mPawn) return;
  mTimer += timeslice;
  if (!(mTimer > tickInterval)) return;
  // Drops the overshoot, so checks are at least tickInterval apart and drift with the frame
  // length.
  mTimer = 0;
  const glm::vec3 position = mPawn->position();
  const BattleStatics::PawnList& candidates =
      BattleStatics::GetListOfInRangePawnNotInTeam(mPawn->battleInfo().mTeam, position, false, searchRangeSq);
  bool enemyAround = false;
  for (const BattlePawnView* candidate : candidates) {
    if (!candidate) continue;
    const glm::vec3 d = candidate->position() - position;
    // Only pawns returned by the wider search get here, so a range beyond 13, the root of
    // searchRangeSq, finds nobody further out. An enemy exactly at the range does not count.
    if (d.x * d.x + d.y * d.y + d.z * d.z < mRangeSq) {
      enemyAround = true;
      break;
    }
  }
  mEffect.SetValue(enemyAround ? 0.0f : mValue.Evaluate(this));
}

AbilityApplyEffectWhenNotTakingDamage::AbilityApplyEffectWhenNotTakingDamage()
    : mThreshold(AddParam("threshold")), mValue(AddParam("value")) {}

void AbilityApplyEffectWhenNotTakingDamage::OnInit() {
  mThresholdNumber = mThreshold.Evaluate(this);
  mTimer = 0;
}

void AbilityApplyEffectWhenNotTakingDamage::Tick(float timeslice) {
  if (!mPawn || !mData) return;
  mTimer += timeslice;
  if (mThresholdNumber < mTimer && !mEffect.held())
    mEffect.Hold(ApplyHeld(*this, *mPawn, mData->mEffectType, mValue.Evaluate(this), true));
}

void AbilityApplyEffectWhenNotTakingDamage::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  // Hits that are not effective, and the final blow, neither remove the effect nor restart the
  // wait.
  if (!mPawn || !BattleHelper::IsEffectiveDamage(damage) || damage.mIsFinalBlow) return;
  if (mEffect.held()) mEffect.Delete(*mPawn);
  mTimer = 0;
}

AbilityBoostAttackByAccuracy::AbilityBoostAttackByAccuracy() : mRate(AddParam("rate")) {}

void AbilityBoostAttackByAccuracy::OnInit() {
  if (!mPawn) return;
  mEffect.Hold(ApplyHeld(*this, *mPawn, BattleEffectType::AttackUpByValue, 0.0f, false));
}

void AbilityBoostAttackByAccuracy::Tick(float timeslice) {
  if (!mPawn) return;
  // Starts at 0, so the first tick with a positive timeslice already writes the bonus.
  mTickTimer -= timeslice;
  if (!(mTickTimer < 0.0f)) return;
  mTickTimer = tickInterval;
  mEffect.SetValue(mRate.Evaluate(this) * mPawn->attributes().mAccuracy);
}
