/*
 * Turns one combat event of the unit into one effect of the type in its ability row. Each acting
 * passive tests the damage record for its event, makes a chance draw if it has a rate, and builds
 * the effect through PassiveEffect. Effects the unit puts on itself are instantaneous, while those
 * put on the other unit in the hit are controlled by script.
 */
#include "battle/abilities/AbilityApplyEffectOnEvent.h"

#include "battle/BattleDamage.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "platform/GameObject.h"

namespace {

// Final blows fail even when the damage is effective, so a lethal hit triggers nothing in the
// methods that use this test.
bool EffectiveAndSurvived(const DataStructure::BattleDamage& damage) {
  return BattleHelper::IsEffectiveDamage(damage) && !damage.mIsFinalBlow;
}

}  // namespace

AbilityApplyEffectOnHitSelf::AbilityApplyEffectOnHitSelf() : mValue(AddParam("value")) {}

AbilityApplyEffectOnHitTakenSelf::AbilityApplyEffectOnHitTakenSelf() : mValue(AddParam("value")) {}

void AbilityApplyEffectOnHitTakenSelf::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !mData || !EffectiveAndSurvived(damage)) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, mData->mEffectType, BattleEffectSpan::Instantaneous,
                             mValue.Evaluate(this), true, false);
}

AbilityApplyEffectOnDodgeSelf::AbilityApplyEffectOnDodgeSelf() : mValue(AddParam("value")) {}

void AbilityApplyEffectOnDodgeSelf::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  // Only the dodge flag counts here; the effectiveness test is not used.
  if (!mPawn || !mData || !HasFlag(damage.mDamageFlag, DamageFlag::Dodged)) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, mData->mEffectType, BattleEffectSpan::Instantaneous,
                             mValue.Evaluate(this), true, false);
}

AbilityApplyEffectOnCriticalSelf::AbilityApplyEffectOnCriticalSelf() : mValue(AddParam("value")) {}

void AbilityApplyEffectOnCriticalSelf::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !mData || !HasFlag(damage.mDamageFlag, DamageFlag::Critical)) return;
  // Fill is used instead of Apply so that the duration can be set to zero before the effect is
  // applied.
  DataStructure::BattleEffectApplier& ap = PassiveEffect::Fill(
      *this, *mPawn, *mPawn, mData->mEffectType, BattleEffectSpan::Instantaneous, mValue.Evaluate(this), true);
  ap.mDuration = 0;
  (void)mPawn->ApplyBattleEffect(ap, false, false);
}

AbilityApplyEffectOnHitOther::AbilityApplyEffectOnHitOther() : mRate(AddParam("rate")), mValue(AddParam("value")) {}

void AbilityApplyEffectOnHitOther::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !mData || !damage.mTarget || !EffectiveAndSurvived(damage)) return;
  // The comparison is strict: a rate of 0.25 passes a draw of 0.2 but not one of 0.25.
  if (!(MathU::UnitRandomSeq() < mRate.Evaluate(this))) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *damage.mTarget, mData->mEffectType, BattleEffectSpan::ControlledByScript,
                             mValue.Evaluate(this), true, true);
}

AbilityApplyEffectOnHitTakenOther::AbilityApplyEffectOnHitTakenOther()
    : mRates(AddParam("rates")), mValue(AddParam("value")) {}

void AbilityApplyEffectOnHitTakenOther::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  // A lethal hit is not excluded, since the effect goes to the attacker, whose life is tested
  // next.
  if (!mPawn || !mData || !BattleHelper::IsEffectiveDamage(damage)) return;
  if (!damage.mInstigator || !damage.mInstigator->alive()) return;
  if (!(MathU::UnitRandomSeq() < mRates.Evaluate(this))) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *damage.mInstigator, mData->mEffectType,
                             BattleEffectSpan::ControlledByScript, mValue.Evaluate(this), true, false);
}
