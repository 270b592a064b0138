/*
 * Answers the end of an ultra, changes in ultra charge and hits taken with heals, cleansing,
 * barriers or returned charge. Most of the passives work in two stages: a hook or Tick decides
 * that something is due and schedules a callback, and the callback then applies the effects.
 * Formulas for the effect itself are evaluated in the callback, so they reflect the state after
 * the delay. The barrier generator has no second stage and raises its barrier straight from Tick.
 * The callbacks capture the ability itself, so it must still exist when they run.
 */
#include "battle/abilities/AbilityNamedUltraPulse.h"

#include <cmath>

#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/PassiveFollowUp.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MathU.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {

// The effect on the unit's ground (its own position and rotation without a model),
// destroyed after 2 s.
void PlayOnGround(const std::shared_ptr<ABM::Request>& asset, const BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  // A model without a ground socket falls back to the unit's own transform, just as a missing
  // model does.
  GameObject* ground = model ? model->groundSocket() : nullptr;
  const Transform& at = ground ? ground->transform() : pawn.gameObject().transform();
  (void)BattleAbility::PlayEffectAtPosition(asset, at.position(), at.rotation(), true, 2.0f);
}

// A barrier of the unit's wisdom x rate on the receiver, held until it breaks or decays.
void RaiseBarrier(BattleAbility& ability, BattlePawn& owner, BattlePawn& receiver, float rate) {
  (void)PassiveEffect::Apply(ability, owner, receiver, BattleEffectType::Barrier, BattleEffectSpan::ControlledByScript,
                             owner.attributes().mWisdom * rate, false, true);
}

}  // namespace

// ---- 4012

AbilityApostle::AbilityApostle() : mDelay(AddParam("delay")), mHealingRatioFormula(AddParam("healing")) {}

void AbilityApostle::Warmup() {
  // OnInit calls this as well, so the check keeps a request made by an earlier warm-up.
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Apostle");
}

void AbilityApostle::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn) return;
  // The visual starts at once; only the heal waits for the delay.
  PlayOnGround(mEffectAsset, *mPawn);
  PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this] { Setoff(); });
}

void AbilityApostle::Setoff() {
  if (!mPawn) return;
  const float h = mHealingRatioFormula.Evaluate(this);
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (!member) continue;
    DataStructure::BattleEffectApplier& ap =
        PassiveEffect::Fill(*this, *mPawn, *member, BattleEffectType::Heal, BattleEffectSpan::Instantaneous,
                            h * member->attributes().mMaxHitpoints, false);
    ap.mCriticalRate = 0;
    ap.mCriticalIncreaseRate = 0;
    // In a replay the applier is filled but no heal is applied from here.
    if (!BattleStatics::isReplaying()) (void)member->ApplyBattleEffect(ap, true, false);
  }
}

// ---- 4013

AbilityRefreshPulse::AbilityRefreshPulse() : mRequiredCharge(AddParam("requirement")), mDelay(AddParam("delay")) {}

void AbilityRefreshPulse::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_RefreshPulse");
}

void AbilityRefreshPulse::Tick(float /*timeslice*/) {
  if (!mPawn) return;
  const float charge = mPawn->ultraCharge();
  if (!Mathf::Approximately(charge, mLastRecordedCharge)) {
    // Only rises are gathered; a fall, as when charge is spent, merely moves the mark. Charge
    // going 0, 30, 10, 50 adds 30, nothing and 40, which makes 70.
    if (charge > mLastRecordedCharge) mSpIncrementCounter += charge - mLastRecordedCharge;
    // Updated only on a noticeable change, so gains too small to register stay measured against
    // the old mark and count once they add up.
    mLastRecordedCharge = charge;
  }
  if (mSpIncrementCounter >= mRequiredCharge.Evaluate(this)) {
    // The surplus is not carried over: with a requirement of 100, a count of 120 schedules one
    // pulse and starts again from 0.
    mSpIncrementCounter = 0;
    PassiveFollowUp::Add(*mPawn, mDelay.Evaluate(this), [this] { Setoff(); });
  }
}

void AbilityRefreshPulse::Setoff() {
  if (!mPawn) return;
  Log::Info("Refresh Pulse Activated");
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawn* pawn = handle.GetBattlePawn();
    if (!pawn || !pawn->alive()) continue;
    // Sides are judged when the pulse goes off. The unit itself, if alive, is among those purged.
    const BattleEffectType type = pawn->team() == mPawn->team() ? BattleEffectType::Purge : BattleEffectType::Expel;
    (void)PassiveEffect::Apply(*this, *mPawn, *pawn, type, BattleEffectSpan::Instantaneous, 0, false, true);
  }
  PlayOnGround(mEffectAsset, *mPawn);
}

// ---- 4023

AbilityBarrierPulse::AbilityBarrierPulse()
    : mDelay(AddParam("delay")), mBarrierHealthRateFormula(AddParam("barrier_health")) {}

void AbilityBarrierPulse::Tick(float /*timeslice*/) {
  // Nothing adds to the counter, so this never schedules a pulse.
  if (mSpIncrementCounter < mRequiredSp) return;
  mSpIncrementCounter -= mRequiredSp;
  SetupDelayedEvent(mDelay.Evaluate(this), [this] { Setoff(); });
}

// Compares shares of health, not amounts: 300 of 1000 (0.3) is weaker than 200 of 500 (0.4). The
// unit itself is never picked, and without another teammate the result is null. The caller must
// have checked mPawn.
BattlePawn* AbilityBarrierPulse::PickBarrierTarget() const {
  BattlePawn* weakest = nullptr;
  float lowest = 0;
  for (BattlePawn* member : mPawn->teamList()) {
    if (!member || member == mPawn) continue;
    const float maximum = member->attributes().mMaxHitpoints;
    // A maximum of 0 would divide by zero; such a member counts as having no health left.
    const float ratio = maximum > 0 ? member->hitpoints() / maximum : 0.0f;
    // The strict comparison keeps the earlier member of the list on a tie.
    if (!weakest || ratio < lowest) {
      weakest = member;
      lowest = ratio;
    }
  }
  return weakest;
}

void AbilityBarrierPulse::Setoff() {
  if (!mPawn) return;
  if (BattlePawn* target = PickBarrierTarget())
    RaiseBarrier(*this, *mPawn, *target, mBarrierHealthRateFormula.Evaluate(this));
}

// ---- 4024

AbilityBarrierGenerator::AbilityBarrierGenerator()
    : mRefillDelay(AddParam("refill_delay")), mBarrierHealthRateFormula(AddParam("barrier_health")) {}

void AbilityBarrierGenerator::OnPostTakeDamage(DataStructure::BattleDamage& /*damage*/) {
  // Each hit restarts the full wait, including hits taken while a barrier still stands.
  mTimer = mRefillDelay.Evaluate(this);
}

void AbilityBarrierGenerator::Tick(float timeslice) {
  // The wait stands still while a barrier is up. This test also keeps a second barrier from being
  // raised on top of the first.
  if (!mPawn || mPawn->hasBarrier()) return;
  mTimer -= timeslice;
  // The timer is left negative after raising, so a barrier that ends without a new hit is replaced
  // on the next tick. As OnInit sets 0, the first barrier comes on the first tick with a positive
  // timeslice.
  if (mTimer < 0) RaiseBarrier(*this, *mPawn, *mPawn, mBarrierHealthRateFormula.Evaluate(this));
}

// ---- 4025

AbilityHighCaster::AbilityHighCaster()
    : mDelay(AddParam("delay")), mOdds(AddParam("odds")), mCD(AddParam("cd")), mTimes(AddParam("times")) {}

// True means the passive may trigger. It is more than a query: it also clears the trigger count
// once the cooldown has elapsed.
bool AbilityHighCaster::CoolDown() {
  const float elapsed = PassiveEffect::BattleTime() - mLastTriggerTime;
  const float cd = mCD.Evaluate(this);
  if (cd <= elapsed) mCounter = 0;
  return mCounter < PassiveEffect::Truncated(std::floor(mTimes.Evaluate(this))) || elapsed >= cd;
}

void AbilityHighCaster::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn || !CoolDown()) return;
  // Rolled only after the cooldown test, so a blocked ultra draws no random number. With odds of
  // 0.3 a roll of 0.29 passes and 0.3 does not.
  if (!(MathU::UnitRandomSeq() < mOdds.Evaluate(this))) return;
  SetupDelayedEvent(mDelay.Evaluate(this), [this] { Apply(); });
  ++mCounter;
  if (mCounter != PassiveEffect::Truncated(std::floor(mTimes.Evaluate(this))))
    mLastTriggerTime = PassiveEffect::BattleTime();
}

void AbilityHighCaster::Apply() {
  if (!mPawn) return;
  // Looked up after the delay, so the amount returned is the requirement of the ultra the unit has
  // at that time; without one nothing is given.
  const BattleAbility* ultra = mPawn->ultra();
  if (!ultra || !ultra->data()) return;
  (void)mPawn->GainUltraCharge(ultra->data()->mSuperChargeRequirement, false, true);
}
