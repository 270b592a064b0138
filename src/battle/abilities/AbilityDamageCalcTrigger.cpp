/*
 * Changes the figures of a damage or heal calculation in place, through the record that each hook
 * receives. The class and debuff passives look at the other unit afresh on every call and keep no
 * state, while the repeat passive carries a counter from one calculation to the next. Bonuses are
 * added to what the record already holds, so contributions made earlier are kept.
 */
#include "battle/abilities/AbilityDamageCalcTrigger.h"

#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "tables/ClassTable.h"

namespace {

// The kind of the unit's hero class row; none for a unit without one.
bool ClassKindOf(const BattlePawn* pawn, int32_t& kind) {
  // On false the output is left untouched, so callers must test the result before they read the
  // kind.
  if (!pawn || !pawn->wrapper()) return false;
  const auto& row = pawn->wrapper()->classData();
  if (!row) return false;
  kind = row->mKind;
  return true;
}

}  // namespace

AbilityClassBreaker::AbilityClassBreaker()
    : mTargetClass(AddParam("target_class")), mDamageOut(AddParam("damage_out")), mDamageIn(AddParam("damage_in")) {}

void AbilityClassBreaker::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  int32_t kind = 0;
  // The lookup has to succeed before the kinds are compared; otherwise the starting 0 would match
  // a target class of 0 for a unit without a class row.
  if (ClassKindOf(calc.mTarget, kind) && kind == PassiveEffect::Truncated(mTargetClass.Evaluate(this)))
    calc.mBonusDamageMakingUp += mDamageOut.Evaluate(this);
}

void AbilityClassBreaker::OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) {
  int32_t kind = 0;
  // Here the other unit is the one dealing the damage, and the reduction is added as a positive
  // amount to the taking-down share.
  if (ClassKindOf(calc.mInstigator, kind) && kind == PassiveEffect::Truncated(mTargetClass.Evaluate(this)))
    calc.mBonusDamageTakingDn += mDamageIn.Evaluate(this);
}

AbilityApplyEffectAfterRepeatAutoAttack::AbilityApplyEffectAfterRepeatAutoAttack()
    : mRepeat(AddParam("repeat")), mValue(AddParam("value")) {}

void AbilityApplyEffectAfterRepeatAutoAttack::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  const int32_t n = PassiveEffect::Truncated(mRepeat.Evaluate(this));
  // A repeat below 1 leaves here, which also keeps the remainder below from dividing by 0.
  if (n < 1 || !calc.mAbility) return;
  const BattleAbilityType type = calc.mAbility->type();
  if (type != BattleAbilityType::AutoAttack && type != BattleAbilityType::AutoAttackRanged) return;
  // Widened so that a counter beyond a lowered repeat never overflows.
  mCounter = static_cast<int32_t>((static_cast<int64_t>(mCounter) + 1) % n);
  // Zero marks the releasing calculation: with a repeat of 3 the counter goes 1, 2, 0. It has
  // already moved when the row is found missing.
  if (mCounter != 0 || !mData) return;
  // An effect type not listed here still uses up the cycle but changes no figure.
  switch (mData->mEffectType) {
    case BattleEffectType::AccuracyUp:
      calc.mAccuracy += mValue.Evaluate(this);
      break;
    case BattleEffectType::CriticalRateUp:
      calc.mCriticalRate += mValue.Evaluate(this);
      break;
    case BattleEffectType::CriticalDamageRateUp:
      calc.mCriticalDamageRate += mValue.Evaluate(this);
      break;
    case BattleEffectType::AttackUp:
      calc.mBonusDamageMakingUp += mValue.Evaluate(this);
      break;
    default:
      break;
  }
}

AbilityBoostAttackAgainstDebuffed::AbilityBoostAttackAgainstDebuffed() : mValue(AddParam("value")) {}

float AbilityBoostAttackAgainstDebuffed::CalculateModifierOnPawn(const BattlePawn& pawn) {
  int32_t count = 0;
  for (const auto& effect : pawn.battleEffects()) {
    // All three conditions must hold. With three debuffs, one of them unpurgeable, and a value of
    // 0.1, the result is 0.2.
    if (effect && BattleHelper::Effect::IsNegative(effect->mType) && effect->mInputValue > 0.0f &&
        effect->mCanBePurgedOrExpelled)
      ++count;
  }
  return static_cast<float>(count) * mValue.Evaluate(this);
}

void AbilityBoostAttackAgainstDebuffed::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (calc.mAbility && calc.mAbility->isAuto() && calc.mTarget)
    calc.mBonusDamageMakingUp += CalculateModifierOnPawn(*calc.mTarget);
}

void AbilityBoostAttackAgainstDebuffed::OnPreApplyHealCalc(DataStructure::BattleEffectApplier& applier) {
  if (applier.mAbility && applier.mAbility->isAuto() && applier.mTarget)
    applier.mInputValue *= 1.0f + CalculateModifierOnPawn(*applier.mTarget);
}
