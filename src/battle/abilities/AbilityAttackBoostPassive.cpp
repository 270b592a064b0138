/*
 * Alters the unit's attacks and heals from the hooks that run around them. The hooks before damage
 * add to mBonusDamageMakingUp, so several boosts sum. The hooks after damage or healing remove a
 * positive effect, start a duel, place buffs or debuffs, or schedule a second attack or heal
 * through PassiveFollowUp. Chance draws come after the eligibility tests, so an ineligible event
 * does not move the random sequence. The aggro passives act in OnInit instead, with effects that
 * are not purgeable.
 */
#include "battle/abilities/AbilityAttackBoostPassive.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/PassiveFollowUp.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "model/BattlePawnProxyDesc.h"

namespace {

bool IsAuto(const BattleAbility* ability) { return ability && ability->isAuto(); }

// Strict, so a chance of 0 fails even when the draw is 0.
bool Rolls(float chance) { return MathU::UnitRandomSeq() < chance; }

// A lasting effect of the passive on the target.
BattlePawn::EffectHandle ApplyLasting(BattleAbility& ability, BattlePawn& pawn, BattlePawn& target,
                                      BattleEffectType type, float value, bool purgeable, bool needRecord) {
  return PassiveEffect::Apply(ability, pawn, target, type, BattleEffectSpan::ControlledByScript, value, purgeable,
                              needRecord);
}

}  // namespace

// ---- 3043

AbilityExpelOneOnAutoAttackHitAndBoostAttack::AbilityExpelOneOnAutoAttackHitAndBoostAttack() : mAtk(AddParam("atk")) {}

void AbilityExpelOneOnAutoAttackHitAndBoostAttack::OnPreDealDamageCalcOtherAbility(
    DataStructure::BattleDamageCalc& calc) {
  // Tested before the damage and the removal, so the hit that strips the last positive effect
  // still gets the bonus.
  if (IsAuto(calc.mAbility) && calc.mTarget && calc.mTarget->NumPositiveBattleEffect() >= 1)
    calc.mBonusDamageMakingUp += mAtk.Evaluate(this);
}

void AbilityExpelOneOnAutoAttackHitAndBoostAttack::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!IsAuto(damage.mAbility) || !damage.mTarget) return;
  BattlePawn& target = *damage.mTarget;
  mBattleEffectCache.clear();
  // Gathers first and deletes after the loop, because deleting during the walk would change the
  // list being read.
  for (const auto& effect : target.battleEffects()) {
    if (effect && effect->mCanBePurgedOrExpelled && BattleHelper::Effect::IsPositive(effect->mType))
      mBattleEffectCache.push_back(effect.get());
  }
  // Leaving here spends no random draw and keeps the clamp's upper bound from becoming -1.
  if (mBattleEffectCache.empty()) return;
  const auto count = static_cast<int32_t>(mBattleEffectCache.size());
  const int32_t index = std::clamp(MathU::RangeRandomSeq(0, count), 0, count - 1);
  target.DeleteBattleEffect(mBattleEffectCache[static_cast<std::size_t>(index)]);
  // The cache holds bare pointers, one of them to the effect just deleted, so none may stay
  // behind.
  mBattleEffectCache.clear();
}

// ---- conditional boosts

void AbilityConditionalAttackBoost::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  // Holds runs only with mPawn set, which overrides such as the hitpoint test rely on.
  if (mPawn && Holds(calc)) calc.mBonusDamageMakingUp += mBoost.Evaluate(this);
}

bool AbilityBoostAttackAgainstBarrier::Holds(const DataStructure::BattleDamageCalc& calc) {
  return calc.mTarget && calc.mTarget->hasBarrier();
}

bool AbilityBoostAttackAgainstBurning::Holds(const DataStructure::BattleDamageCalc& calc) {
  return calc.mTarget && calc.mTarget->GetFirstBattleEffectOfType(BattleEffectType::Burn);
}

bool AbilityBoostAttackWhenHitpointLow::Holds(const DataStructure::BattleDamageCalc& /*calc*/) {
  const float maxHp = mPawn->attributes().mMaxHitpoints;
  // The first test prevents a division by zero. The threshold is a fraction and is inclusive: at
  // 0.5 with 1000 maximum hitpoints, 500 passes and 501 does not.
  return maxHp > 0.0f && leading()->Evaluate(this) >= mPawn->hitpoints() / maxHp;
}

bool AbilityBoostAttackAgainstTargetingAlly::Holds(const DataStructure::BattleDamageCalc& calc) {
  return calc.mTarget && PassiveEffect::TargetOpponentOf(*calc.mTarget) != mPawn;
}

bool AbilityBarrierPunisher::Holds(const DataStructure::BattleDamageCalc& calc) {
  // Damage that ignores barriers gets no bonus here, unlike in AbilityBoostAttackAgainstBarrier.
  return calc.mTarget && calc.mTarget->hasBarrier() && !HasFlag(calc.mType, DamageType::IgnoreBarrier);
}

// ---- 3057

void AbilityForceDuel::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  // Hitting the current rival again changes nothing, so repeated auto attacks do not apply the
  // override anew.
  if (!mPawn || !IsAuto(damage.mAbility) || !damage.mTarget || damage.mTarget == mDuelRival.Get()) return;
  // The old duel ends before the new target is judged: if the unit leaves A and kills B with one
  // hit, A is released and no rival remains.
  EndDuel();
  BattlePawn& target = *damage.mTarget;
  if (!target.alive() || damage.mIsFinalBlow) return;
  mDuelRival = &target;
  DataStructure::BattleEffectApplier& ap = PassiveEffect::Fill(*this, *mPawn, target, BattleEffectType::AggroOverride,
                                                               BattleEffectSpan::ControlledByScript, 0.0f, false);
  ap.mInputValue = BattleStatics::reusableBattleEffectApplier().mInputValue;
  ap.mInputValueInt = mPawn->battleInfo().mID;
  mBattleEffect.Hold(target.ApplyBattleEffect(ap, false, false));
}

void AbilityForceDuel::EndDuel() {
  // The handle finds the effect only while the rival still carries it.
  if (BattlePawn* rival = mDuelRival.Get(); rival && mBattleEffect.held()) mBattleEffect.Delete(*rival);
  mDuelRival = nullptr;
  mBattleEffect.Forget();
}

// ---- 3059, 3060

void AbilityAggroUp::OnInit() {
  if (mPawn) (void)ApplyLasting(*this, *mPawn, *mPawn, BattleEffectType::AggroUp, mValue.Evaluate(this), false, true);
}

void AbilityAggroDown::OnInit() {
  if (mPawn) (void)ApplyLasting(*this, *mPawn, *mPawn, BattleEffectType::AggroDown, mValue.Evaluate(this), false, true);
}

// ---- 3062, 3064

AbilityBuffOrDebuffOnHitBase::AbilityBuffOrDebuffOnHitBase()
    : mRates(AddParam("rates")), mDebuff(AddParam("debuff")), mBuff(AddParam("buff")) {}

void AbilityBuffOrDebuffOnHitBase::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !IsAuto(damage.mAbility) || !damage.mTarget || !BattleHelper::IsEffectiveDamage(damage) ||
      damage.mIsFinalBlow)
    return;
  if (!Rolls(mRates.Evaluate(this))) return;
  // Counts successful rolls from damage and heals together.
  ++mTriggerCount;
  Debuff(*damage.mTarget, mDebuff.Evaluate(this));
}

void AbilityBuffOrDebuffOnHitBase::OnPostApplyHeal(DataStructure::BattleEffect& effect) {
  // Heals of 0.5 or less are ignored; the negated test also rejects NaN.
  if (!mPawn || !IsAuto(effect.mAbility) || !effect.mTarget || !(effect.mEffectData > 0.5f)) return;
  if (!Rolls(mRates.Evaluate(this))) return;
  ++mTriggerCount;
  Buff(*effect.mTarget, mBuff.Evaluate(this));
}

// One roll places both effects with the same value, and both can be purged.
void AbilityBuffOrDebuffOnHit::Debuff(BattlePawn& target, float value) {
  (void)ApplyLasting(*this, *mPawn, target, BattleEffectType::DefenseDown, value, true, false);
  (void)ApplyLasting(*this, *mPawn, target, BattleEffectType::ResistanceDown, value, true, false);
}

void AbilityBuffOrDebuffOnHit::Buff(BattlePawn& target, float value) {
  (void)ApplyLasting(*this, *mPawn, target, BattleEffectType::DefenseUp, value, true, true);
  (void)ApplyLasting(*this, *mPawn, target, BattleEffectType::ResistanceUp, value, true, true);
}

void AbilityBuffOrDebuffHealReceiveOnHit::Debuff(BattlePawn& target, float value) {
  (void)ApplyLasting(*this, *mPawn, target, BattleEffectType::HealReceiveDown, value, true, false);
}

void AbilityBuffOrDebuffHealReceiveOnHit::Buff(BattlePawn& target, float value) {
  (void)ApplyLasting(*this, *mPawn, target, BattleEffectType::HealReceiveUp, value, true, false);
}

// ---- 3063

void AbilityChanceOfInflictBurnAfterAttack::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !damage.mTarget || HasFlag(damage.mType, DamageType::Insignificant)) return;
  const DataStructure::BattlePawnProxyDesc* desc = damage.mTarget->proxyDesc();
  // Tested before the roll, so bosses use no draw. A target without a descriptor is treated as an
  // ordinary unit.
  if (desc && desc->mIsBoss) return;
  if (!Rolls(mOdds.Evaluate(this))) return;
  ++mTriggerCount;
  // The receiving unit sets the strength of a burn itself.
  (void)ApplyLasting(*this, *mPawn, *damage.mTarget, BattleEffectType::Burn,
                     BattleStatics::reusableBattleEffectApplier().mInputValue, true, false);
}

// ---- 3065

AbilityChanceOfDoubleAttack::AbilityChanceOfDoubleAttack() : mDelay(AddParam("delay")), mOdds(AddParam("odds")) {}

void AbilityChanceOfDoubleAttack::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !IsAuto(damage.mAbility) || !damage.mTarget) return;
  if (!Rolls(mOdds.Evaluate(this))) return;
  // The damage record belongs to the current hit, so the callback captures what it needs by value.
  // The target may be gone after the delay, which is why DelayedAttack tests the pointer from Get
  // for null.
  Ref<BattlePawn> target(damage.mTarget);
  const bool contact = damage.mContactDamage;
  PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this),
                       [this, target, contact] { DelayedAttack(target.Get(), contact); });
}

void AbilityChanceOfDoubleAttack::DelayedAttack(BattlePawn* target, bool contact) {
  if (!mPawn || !target || !target->alive()) return;
  // The factor 1.0 is full attack strength, whatever factor the first hit used. The second hit is
  // credited to this passive, not to the auto attack.
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, 1.0f);
  calc.mTarget = target;
  calc.mAbility = this;
  calc.mContactDamage = contact;
  mPawn->DoDamage(calc);
}

void AbilityChanceOfDoubleAttack::OnPostApplyHeal(DataStructure::BattleEffect& effect) {
  if (!mPawn || !effect.mAbility || !effect.mTarget) return;
  // Life-steal heals carry the auto attack as their ability.
  const BattleAbility* lifeSteal[] = {mPawn->GetBattleAbility<AbilityAutoAttack>(),
                                      mPawn->GetBattleAbility<AbilityAutoAttackRanged>()};
  // The earlier null check on effect.mAbility matters here: if the unit lacks one of the two auto
  // attacks, a null entry must not match.
  if (effect.mAbility == lifeSteal[0] || effect.mAbility == lifeSteal[1] || !effect.mAbility->isAuto()) return;
  if (!Rolls(mOdds.Evaluate(this))) return;
  Ref<BattlePawn> target(effect.mTarget);
  // Takes the heal's input rather than its outcome, since the repeat goes through
  // ApplyBattleEffect as a heal of its own.
  const float amount = effect.mInputValue;
  PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this, target, amount] { DelayedHeal(target.Get(), amount); });
}

void AbilityChanceOfDoubleAttack::DelayedHeal(BattlePawn* target, float amount) {
  if (!mPawn || !target || !target->alive()) return;
  DataStructure::BattleEffectApplier& ap = PassiveEffect::Fill(*this, *mPawn, *target, BattleEffectType::Heal,
                                                               BattleEffectSpan::Instantaneous, amount, false);
  // Critical values are read when the repeat lands, so attribute changes during the delay count.
  ap.mCriticalRate = mPawn->attributes().mCriticalRate;
  ap.mCriticalIncreaseRate = mPawn->attributes().mCriticalDamageRate;
  (void)target->ApplyBattleEffect(ap, true, false);
}
