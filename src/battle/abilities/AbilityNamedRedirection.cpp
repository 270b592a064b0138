/*
 * Five passives that lessen, pass on or outlast damage, mostly by editing the hit inside the
 * damage hooks. The pre-damage hooks lower mNumber or add a type bit in place, and whatever goes
 * to someone else is dealt as a new hit through RedirectedHit. AbilitySpikyArmor answers later
 * through a delayed event, AbilityUnbendingWill carries a flag from its pre-damage hook to its
 * post-damage hook, and AbilityEscapePortal compares hit points between ticks. Lasting effects on
 * the unit go through ApplyTimed, except the attack bonus of AbilityTyranny, which is held and
 * rewritten.
 */
#include "battle/abilities/AbilityNamedRedirection.h"

#include <algorithm>
#include <limits>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/NamedPassiveVisuals.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "platform/Mathf.h"

namespace {

using NamedPassiveVisuals::Chest;
using NamedPassiveVisuals::ChestPoint;
using NamedPassiveVisuals::PathEffect;

// A fixed, insignificant hit of `amount` from the unit in the passive's name; the
// insignificant bit keeps every redirecting passive from answering it.
void RedirectedHit(BattleAbility& ability, BattlePawn& from, BattlePawn& to, float amount, bool magic) {
  // The calc is a reused object, so every field this hit relies on is written before DoDamage and
  // nothing is read from it afterwards.
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(from, 1.0f);
  calc.mTarget = &to;
  calc.mAbility = &ability;
  calc.mType = DamageType::Fixed | DamageType::Insignificant;
  // Equal bounds leave no spread: an amount of 37 gives a range of 37 to 37.
  calc.mMinAttack = amount;
  calc.mMaxAttack = amount;
  calc.mContactDamage = false;
  calc.mMagicDamage = magic;
  from.DoDamage(calc);
}

void ApplyTimed(BattleAbility& ability, BattlePawn& pawn, BattleEffectType type, float duration, float value,
                bool needRecord) {
  // The unit is both source and receiver. Fill takes no duration, so it has to be set before the
  // applier is used.
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(ability, pawn, pawn, type, BattleEffectSpan::Timed, value, false);
  ap.mDuration = duration;
  (void)pawn.ApplyBattleEffect(ap, needRecord, false);
}

}  // namespace

// ---- 4020

const glm::vec4 AbilitySpikyArmor::damageColTop = glm::vec4(255.0f, 255.0f, 255.0f, 255.0f) / 255.0f;
// Dividing by 255 turns 8-bit channels into the 0 to 1 range, so the blue of 123 becomes about
// 0.48.
const glm::vec4 AbilitySpikyArmor::damageColBottomL = glm::vec4(255.0f, 240.0f, 123.0f, 255.0f) / 255.0f;
const glm::vec4 AbilitySpikyArmor::damageColBottomR = glm::vec4(255.0f, 230.0f, 41.0f, 255.0f) / 255.0f;

AbilitySpikyArmor::AbilitySpikyArmor()
    : mDelay(AddParam("delay")), mDeflectRateFormula(AddParam("deflect")), mMitigation(AddParam("mitigation")) {}

void AbilitySpikyArmor::Warmup() { (void)NamedPassiveVisuals::PrepareOnce(mEffectAsset, "effects", "E_Parry_Riposte"); }

void AbilitySpikyArmor::OnInit() { Warmup(); }

void AbilitySpikyArmor::OnPreTakeDamage(DataStructure::BattleDamage& damage) {
  BattlePawn* instigator = damage.mInstigator;
  // Hits of 1.9 or less pass untouched, among them the minimum strike of 1 that ApplyDamageTo can
  // deal. The negated comparison also turns away a NaN.
  if (!mPawn || !instigator || !instigator->alive() || !(damage.mNumber > 1.9f) || damage.mMagicDamage) return;
  if (damage.mContactDamage && !HasFlag(damage.mType, DamageType::Insignificant)) {
    // Taken before the mitigation below, so the answer is measured on the full hit: with a hit of
    // 100, mitigation 0.2 and deflect 0.5, the unit takes 80 and strikes back for 50, not 40.
    const float number = damage.mNumber;
    // The attacker may be gone when the delay ends, so the event keeps a Ref instead of a raw
    // pointer and ApplyDamageTo checks it again.
    SetupDelayedEvent(mDelay.Evaluate(this),
                      [this, target = Ref<BattlePawn>(instigator), number] { ApplyDamageTo(target, number); });
  }
  // Ranged and insignificant hits are mitigated too; only the answer is limited to contact hits.
  // Amounts that round to 0 change nothing: 0.2 x 2 is 0.4, so a hit of 2 stays 2.
  const float mitigated = static_cast<float>(PassiveEffect::HalfEven(mMitigation.Evaluate(this) * damage.mNumber));
  if (mitigated > 0.99f) damage.mNumber -= mitigated;
}

void AbilitySpikyArmor::ApplyDamageTo(const Ref<BattlePawn>& target, float number) {
  BattlePawn* pawn = target.Get();
  if (!mPawn || !pawn || !pawn->alive()) return;
  // The deflect formula is evaluated when the strike lands, not when the hit came in. A rounded
  // result of 0 is raised to 1, so an answer always carries some damage.
  const float amount =
      std::max(1.0f, static_cast<float>(PassiveEffect::HalfEven(mDeflectRateFormula.Evaluate(this) * number)));
  RedirectedHit(*this, *mPawn, *pawn, amount, false);
  if (GameObject* chest = Chest(*pawn)) {
    (void)PlayEffectAtPosition(mEffectAsset, chest->transform().position(), chest->transform().rotation(), true, 1.5f);
  }
}

bool AbilitySpikyArmor::GetSpecialDamageNumberColor(TextGradient& gradient) const {
  gradient = {damageColTop, damageColTop, damageColBottomL, damageColBottomR};
  return true;
}

// ---- 4029

AbilityTyranny::AbilityTyranny() : mAttackPerAlly(AddParam("atk")) {}

void AbilityTyranny::Warmup() { (void)NamedPassiveVisuals::PrepareOnce(mEffectAssetPath, "effects", "E_Tyranny"); }

void AbilityTyranny::OnInit() { Warmup(); }

void AbilityTyranny::Tick(float timeslice) {
  // The timer starts at 0, so the first tick with a positive timeslice refreshes at once.
  // Afterwards it restarts from the full interval and drops the overshoot: steps of 0.25 refresh
  // on every fifth tick, because exactly 0 does not count as elapsed.
  mTimer -= timeslice;
  if (!(mTimer < 0.0f)) return;
  mTimer = tickInterval;
  Refresh();
}

void AbilityTyranny::Refresh() {
  if (!mPawn) return;
  // Held once per battle: after the unit's death the handle reads null and the writes
  // below are skipped, so a revived unit carries no bonus from here.
  if (!mAttackBuff.held()) {
    mAttackBuff.Hold(PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::AttackUp,
                                          BattleEffectSpan::ControlledByScript, 0.0f, false, false));
  }
  // Written again on each refresh, so the bonus follows the team size with a lag of about a
  // second. With "atk" at 5 and four members it is 20.
  mAttackBuff.SetValue(mAttackPerAlly.Evaluate(this) * static_cast<float>(mPawn->teamList().size()));
}

void AbilityTyranny::OnPreTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !(damage.mNumber > 0.0f) || HasFlag(damage.mType, DamageType::Insignificant)) return;
  // A copy: the redirected hits below may change the unit's lists.
  const BattlePawn::PawnList allies = mPawn->allies();
  // With nobody to share with, the unit keeps the whole hit; this also guards the division by the
  // ally count.
  if (allies.empty()) return;
  // A hit of 101 gives 50.5, which rounds to the even 50, so the unit keeps 51. Three allies then
  // take 50 / 3, rounded to 17 each. Through rounding and the minimum of 1, the shares need not
  // add up to the half taken off.
  const float half = static_cast<float>(PassiveEffect::HalfEven(damage.mNumber * 0.5f));
  damage.mNumber -= half;
  const float share =
      std::max(1.0f, static_cast<float>(PassiveEffect::HalfEven(half / static_cast<float>(allies.size()))));
  const glm::vec3 from = ChestPoint(*mPawn);
  for (BattlePawn* ally : allies) {
    if (!ally) continue;
    RedirectedHit(*this, *mPawn, *ally, share, false);
    PathEffect(mEffectAssetPath, from, from, ChestPoint(*ally));
  }
}

// ---- 4038

AbilityProtection::AbilityProtection() : mAbsorbRatio(AddParam("absorb")), mDamageTakenRatio(AddParam("take")) {}

void AbilityProtection::Warmup() {
  (void)NamedPassiveVisuals::PrepareOnce(mEffectAssetBurst, "effects", "E_Protection_Burst");
  (void)NamedPassiveVisuals::PrepareOnce(mEffectAssetPath, "effects", "E_Protection_Projectile");
}

void AbilityProtection::OnInit() { Warmup(); }

void AbilityProtection::OnAllyPreTakeDamage(DataStructure::BattleDamage& damage) {
  BattlePawn* mate = damage.mTarget;
  // An ally behind a barrier is left alone.
  if (!mPawn || !mate || mate == mPawn || mate->hasBarrier() || HasFlag(damage.mType, DamageType::Insignificant))
    return;
  // With a hit of 80, "absorb" 0.25 and "take" 0.5, the ally keeps 60 and the unit receives 10. If
  // less than 1 would be absorbed, neither hit nor unit is touched.
  const float absorbed = static_cast<float>(PassiveEffect::HalfEven(mAbsorbRatio.Evaluate(this) * damage.mNumber));
  if (!(absorbed > 0.99f)) return;
  damage.mNumber -= absorbed;
  // The unit is both dealer and receiver here, and the hit counts as magic. No minimum of 1
  // applies, so a low "take" can round it to 0.
  RedirectedHit(*this, *mPawn, *mPawn,
                static_cast<float>(PassiveEffect::HalfEven(absorbed * mDamageTakenRatio.Evaluate(this))), true);
  const glm::vec3 from = ChestPoint(*mate);
  const glm::vec3 to = ChestPoint(*mPawn);
  (void)PlayEffectAtPosition(mEffectAssetBurst, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 1.5f);
  PathEffect(mEffectAssetPath, to, from, to);
}

// ---- 4039

AbilityUnbendingWill::AbilityUnbendingWill()
    : mCooldown(AddParam("cooldown")), mInvincibleDuration(AddParam("duration")), mRestore(AddParam("restore")) {}

void AbilityUnbendingWill::Warmup() { (void)NamedPassiveVisuals::PrepareOnce(mEffectAsset, "effects", "E_Revival"); }

void AbilityUnbendingWill::OnInit() {
  // The lowest float makes the elapsed time huge, so the first killing blow is caught however
  // early it comes. Starting at 0 would hold the passive back for one cooldown.
  mTimestamp = std::numeric_limits<float>::lowest();
  mProc = false;
  Warmup();
}

void AbilityUnbendingWill::OnPreTakeDamage(DataStructure::BattleDamage& damage) {
  // Cleared on every hit, so a flag left by an earlier one cannot trigger the post-damage part for
  // this one.
  mProc = false;
  if (!mPawn || !mPawn->WillDieFrom(damage)) return;
  const float now = PassiveEffect::BattleTime();
  // The bound is inclusive: after a save at second 30 with a cooldown of 60, the next is possible
  // from second 90.
  if (!(mCooldown.Evaluate(this) <= now - mTimestamp)) return;
  mProc = true;
  mTimestamp = now;
  // Added with |= so that the hit keeps its other type bits.
  damage.mType |= DamageType::CannotKill;
}

void AbilityUnbendingWill::OnPostTakeDamage(DataStructure::BattleDamage& /*damage*/) {
  if (!mProc || !mPawn) return;
  // Consumed before the effects are applied, so one save grants them once.
  mProc = false;
  const float duration = mInvincibleDuration.Evaluate(this);
  ApplyTimed(*this, *mPawn, BattleEffectType::Invincible, duration, 0.0f, true);
  // A rate per second; a zero duration gives no finite rate, so no heal.
  if (duration > 0.0f) {
    // With "restore" 0.3, 1000 maximum hit points and 5 seconds, the rate is 60 per second, 300 in
    // total.
    const float rate = mRestore.Evaluate(this) * mPawn->attributes().mMaxHitpoints / duration;
    ApplyTimed(*this, *mPawn, BattleEffectType::HealOverTime, duration, rate, true);
  }
  ShowRevival();
}

void AbilityUnbendingWill::OnReplayBattleEffect(DataStructure::BattleEffect& effect) {
  // One save applies two effects; reacting to the invincibility alone shows the visual once.
  if (effect.mAbility == this && effect.mType == BattleEffectType::Invincible) ShowRevival();
}

void AbilityUnbendingWill::ShowRevival() {
  const PawnModelLayout* model = mPawn ? mPawn->modelLayout() : nullptr;
  if (GameObject* ground = model ? model->groundSocket() : nullptr)
    (void)PlayEffectAttachedToTransform(mEffectAsset, ground, true, 2.0f);
}

// ---- 4046

AbilityEscapePortal::AbilityEscapePortal()
    : mThreshold(AddParam("threshold")),
      mDuration(AddParam("duration")),
      mEvasiveCushion(AddParam("evasive_cushion")),
      mEvasiveCushionDuration(AddParam("evasive_cushion_duration")) {}

void AbilityEscapePortal::OnInit() {
  if (!mPawn) return;
  // Fixed at initialisation: a later change of the maximum hit points does not move the threshold.
  mThresholdHitpoints = mPawn->attributes().mMaxHitpoints * mThreshold.Evaluate(this);
  mCurrentHitpoints = mPawn->hitpoints();
  mLostHpAccumulation = 0.0f;
}

void AbilityEscapePortal::Tick(float /*timeslice*/) {
  if (!mPawn) return;
  const float hp = mPawn->hitpoints();
  // The stored value is left as it is here, so tiny losses are not forgotten and count once their
  // sum is noticeable.
  if (Mathf::Approximately(hp, mCurrentHitpoints)) return;
  // Healing never lowers the sum, but loss and healing between two ticks cancel out, since only
  // the net change is seen.
  if (hp < mCurrentHitpoints) mLostHpAccumulation += mCurrentHitpoints - hp;
  if (mLostHpAccumulation >= mThresholdHitpoints) {
    // The excess is dropped and one tick triggers at most once: losing 600 at a threshold of 250
    // applies the effects once and restarts from 0.
    mLostHpAccumulation = 0.0f;
    ApplyEffect();
  }
  mCurrentHitpoints = hp;
}

void AbilityEscapePortal::ApplyEffect() {
  // The evasion and the camouflage have separate durations, so either may outlast the other.
  ApplyTimed(*this, *mPawn, BattleEffectType::EvasionUpByValue, mEvasiveCushionDuration.Evaluate(this),
             mEvasiveCushion.Evaluate(this), false);
  ApplyTimed(*this, *mPawn, BattleEffectType::Camouflage, mDuration.Evaluate(this), 0.0f, false);
}
