/*
 * Event hooks and ticks that turn harm, dodges, blocks and barriers into timed effects, return
 * strikes or healing on units. A damage hook filters the damage record by its flags, evaluates the
 * ability's parameters against the unit's attributes, and then hands an effect to a pawn or stores
 * work for a later tick. Effects go through one shared applier and strikes through one shared
 * damage calculation, so their fields are filled right before use. What must last between calls,
 * such as timers, held effects, queued ripostes and summed damage, lives in members.
 */
#include "battle/abilities/AbilityDefensivePassive.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {

// An unpurgeable effect of the passive on the target for `duration` seconds.
void ApplyTimed(BattleAbility& ability, BattlePawn& instigator, BattlePawn& target, BattleEffectType type,
                float duration, float value, bool needRecord) {
  // Fill returns a reference to an applier, so the duration has to be written after Fill and
  // before the target receives it.
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(ability, instigator, target, type, BattleEffectSpan::Timed, value, false);
  ap.mDuration = duration;
  (void)target.ApplyBattleEffect(ap, needRecord, false);
}

// The value the shared applier holds from its last use, for effects given no value.
float LeftValue() { return BattleStatics::reusableBattleEffectApplier().mInputValue; }

}  // namespace

// ---- 3033

AbilityApplyEffectUnderBarrier::AbilityApplyEffectUnderBarrier() : mValue(AddParam("value")) {}

AbilityApplyEffectUnderBarrier::~AbilityApplyEffectUnderBarrier() = default;

void AbilityApplyEffectUnderBarrier::Warmup() {
  // A request already made is kept, so calling Warmup again, as OnInit does, prepares nothing
  // twice.
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Barrier_CritDamage");
}

void AbilityApplyEffectUnderBarrier::OnInit() {
  mBattleEffect.Forget();
  Warmup();
}

void AbilityApplyEffectUnderBarrier::Tick(float timeslice) {
  if (!mPawn || !mData) return;
  // The timer restarts from the full interval and drops any overshoot. With steps of 0.25 s it
  // goes 0.3, 0.05, -0.2, so the check runs after 0.5 s and not after 0.3 s.
  mTimer -= timeslice;
  if (!(mTimer < 0.0f)) return;
  mTimer = tickInterval;
  // Only a change is acted on: a barrier without the held effect applies it, a held effect without
  // a barrier removes it. The other two combinations do nothing, which keeps the effect from being
  // applied again on each check.
  if (mPawn->hasBarrier() && !mBattleEffect.held()) {
    mBattleEffect.Hold(PassiveEffect::Apply(*this, *mPawn, *mPawn, mData->mEffectType,
                                            BattleEffectSpan::ControlledByScript, mValue.Evaluate(this), false, false));
    PawnModelLayout* model = mPawn->modelLayout();
    // Without a model or ground socket the effect still works, just with no visual.
    if (GameObject* ground = model ? model->groundSocket() : nullptr)
      mVisualEffect = PlayEffectAttachedToTransformWithHandler(mEffectAsset, ground);
  } else if (!mPawn->hasBarrier() && mBattleEffect.held()) {
    mBattleEffect.Delete(*mPawn);
    ClearVisualEffects();
  }
}

void AbilityApplyEffectUnderBarrier::ClearVisualEffects() {
  if (VisualEffectHandler* handler = mVisualEffect.Get()) handler->PauseDispose(2.0f);
  // Dropping the reference keeps a later call from disposing of the same visual again.
  mVisualEffect = nullptr;
}

// ---- 3037

AbilityParryRiposte::AbilityParryRiposte() : mDelay(AddParam("delay")), mDamageRate(AddParam("damage_rate")) {}

void AbilityParryRiposte::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Parry_Riposte");
}

void AbilityParryRiposte::OnInit() {
  // Ripostes still pending from before are dropped here, with their targets.
  mInstances = {};
  Warmup();
}

void AbilityParryRiposte::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  // A killing blow is not answered, and without an instigator there is nobody to strike.
  if (damage.mIsFinalBlow || !HasFlag(damage.mDamageFlag, DamageFlag::Blocked) || !damage.mInstigator) return;
  // The first free slot takes the riposte. When all five are pending the loop ends without storing
  // anything, so that block goes unanswered.
  for (RiposteInstance& instance : mInstances) {
    if (instance.mPending) continue;
    instance.mPending = true;
    instance.mTarget = damage.mInstigator;
    instance.mCountdown = mDelay.Evaluate(this);
    // The amount is settled at the moment of the block, rounded down but at least 1. With a rate
    // of 0.5, 25 blocked gives 12.5 and so 12, while 1 blocked gives 0.5, floored to 0 and raised
    // to 1.
    instance.mNumber = std::max(1.0f, std::floor(mDamageRate.Evaluate(this) * damage.mBlockedDamage));
    return;
  }
}

void AbilityParryRiposte::TickEvenWhenDead(float timeslice) {
  for (RiposteInstance& instance : mInstances) {
    if (!instance.mPending) continue;
    instance.mCountdown -= timeslice;
    // A delay of 0 strikes on the next tick, not inside the damage hook.
    if (instance.mCountdown <= 0.0f) Strike(instance);
  }
}

void AbilityParryRiposte::Strike(RiposteInstance& instance) {
  // The slot is freed before anything else, so the early return below releases it too when the
  // target has died or gone.
  instance.mPending = false;
  BattlePawn* target = instance.mTarget.Get();
  if (!mPawn || !target || !target->alive()) return;
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, 1.0f);
  calc.mTarget = target;
  calc.mAbility = this;
  calc.mType = DamageType::Fixed | DamageType::Insignificant;
  // Both ends of the attack range get the stored number, so the range has no width and the strike
  // does not vary.
  calc.mMinAttack = instance.mNumber;
  calc.mMaxAttack = instance.mNumber;
  calc.mContactDamage = false;
  calc.mMagicDamage = false;
  mPawn->DoDamage(calc);
  PawnModelLayout* model = target->modelLayout();
  if (GameObject* chest = model ? model->chestSocket() : nullptr) {
    (void)PlayEffectAtPosition(mEffectAsset, chest->transform().position(), chest->transform().rotation(), true, 1.5f);
  }
}

bool AbilityParryRiposte::GetSpecialDamageNumberColor(TextGradient& gradient) const {
  // Colours are written on a 0 to 255 scale and divided down to 0 to 1. The first two entries are
  // white, the last two shades of yellow.
  const glm::vec4 top(1.0f, 1.0f, 1.0f, 1.0f);
  gradient = {top, top, glm::vec4(255.0f, 240.0f, 123.0f, 255.0f) / 255.0f,
              glm::vec4(255.0f, 230.0f, 41.0f, 255.0f) / 255.0f};
  return true;
}

// ---- 3038

AbilityDodgeHeal::AbilityDodgeHeal()
    : mHeal(AddParam("heal")),
      mDuration(AddParam("duration")),
      mMaxDuration(AddParam("max_duration")),
      mMaxScale(AddParam("max_scale")),
      mSlope(AddParam("slope")) {}

// The first dodge applies a new effect; later ones edit the running effect in place, changing its
// rate and end time. Dodging a hit marked Insignificant, such as a riposte, does not count.
void AbilityDodgeHeal::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !HasFlag(damage.mDamageFlag, DamageFlag::Dodged) || HasFlag(damage.mType, DamageType::Insignificant))
    return;
  const float hp = mPawn->attributes().mMaxHitpoints;
  const float r = mHeal.Evaluate(this);
  const float d = mDuration.Evaluate(this);
  if (!(d > 0.0f)) return;  // a heal over no time has no rate
  DataStructure::BattleEffect* held = mPawn->GetBattleEffectOfTypeFromAbility(BattleEffectType::HealOverTime, this);
  if (!held) {
    // The effect's value is a rate per second: 1000 maximum hit points, a heal of 0.1 and a
    // duration of 5 give 100 / 5 = 20.
    ApplyTimed(*this, *mPawn, *mPawn, BattleEffectType::HealOverTime, d, hp * r / d, true);
    return;
  }
  const float now = PassiveEffect::BattleTime();
  const float remaining = held->mEndTime - now;
  // What the running heal has yet to give is added to the new heal. With 3 s left at 20 per
  // second, the example above gives 100 + 60 = 160.
  const float total = hp * r + remaining * held->mInputValue;
  const float base = r * hp / d;
  float length = std::max(d, remaining);
  float rate = total / length;
  // Spreading 160 over 5 s would give 32, above the base of 20. With a scale of 2 and a slope of
  // 0.5 the share is 12 * 0.5 / 20 = 0.3, so the rate becomes 26 and the length 160 / 26, about
  // 6.2 s. If the maximum duration is shorter, the rest of the total is lost.
  if (rate > base) {
    const float top = base * mMaxScale.Evaluate(this);
    const float span = top - base;
    // No room above the base rate (a scale of 1): the rate stays at the base.
    const float share = span != 0.0f ? std::clamp((rate - base) * mSlope.Evaluate(this) / span, 0.0f, 1.0f) : 0.0f;
    rate = base + span * share;
    length = std::min(mMaxDuration.Evaluate(this), total / rate);
  }
  held->mEndTime = now + length;
  held->mInputValue = rate;
}

// ---- 3042

AbilityPhysicalImmuneAfterTakenBigHit::AbilityPhysicalImmuneAfterTakenBigHit()
    : mThreshold(AddParam("threshold")), mDuration(AddParam("duration")) {}

void AbilityPhysicalImmuneAfterTakenBigHit::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  // While the unit is immune, another big hit neither renews nor extends the immunity.
  if (!mPawn || mPawn->attributes().mPhysicalImmunity) return;
  // The comparison is strict: at 1000 maximum hit points and a threshold of 0.3, a hit of 300
  // gives nothing and 301 does.
  if (!(damage.mNumber > mPawn->attributes().mMaxHitpoints * mThreshold.Evaluate(this))) return;
  ApplyTimed(*this, *mPawn, *mPawn, BattleEffectType::PhysicalImmunity, mDuration.Evaluate(this), 0.0f, false);
}

// ---- 3044

AbilityGenerateBarrierWhenNotTakingDamage::AbilityGenerateBarrierWhenNotTakingDamage()
    : mThreshold(AddParam("threshold")), mRegenTime(AddParam("regen_time")), mMax(AddParam("max")) {}

void AbilityGenerateBarrierWhenNotTakingDamage::OnInit() {
  mThresholdNumber = mThreshold.Evaluate(this);
  // Starting at the threshold lets the first tick with time in it raise a barrier, without an
  // initial wait. The threshold is evaluated once here, whereas the cap and regrowth time are
  // evaluated as the barrier grows.
  mTimer = mThresholdNumber;
  mEffect.Forget();
}

void AbilityGenerateBarrierWhenNotTakingDamage::Tick(float timeslice) {
  if (!mPawn) return;
  mTimer += timeslice;
  if (mTimer > mThresholdNumber) {
    DataStructure::BattleEffect* barrier = mEffect.Get();
    // A missing or nearly spent barrier is replaced by one of value 1, and growth starts from
    // there on a later tick.
    if (!barrier || barrier->mEffectData < 0.5f) {
      mEffect.Hold(PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::Barrier,
                                        BattleEffectSpan::ControlledByScript, 1.0f, false, true));
    } else {
      const DataStructure::BattleAttributes& attributes = mPawn->attributes();
      // With a max of 2, attack from 80 to 120 and a modifier of 0.1, the cap is 2 * 200 * 0.5 *
      // 1.1 = 220. A modifier below -1 gives a cap of 0 rather than a negative one.
      const float cap = mMax.Evaluate(this) * (attributes.mMinAttack + attributes.mMaxAttack) * 0.5f *
                        std::max(0.0f, 1.0f + mPawn->attributeModifier().mBarrierHealthMod);
      // Growth is linear at cap / regen_time per second, so 220 over 10 s adds 22 each second. A
      // barrier already above the cap is left as it is, not cut down.
      if (cap > barrier->mEffectData)
        barrier->mEffectData = std::min(barrier->mEffectData + cap / mRegenTime.Evaluate(this) * timeslice, cap);
    }
  }
  // Comparing with the last tick's hit points also catches losses that reached the unit without
  // passing the damage hook. It runs after the growth step, so regrowth pauses from the next tick.
  if (mPawn->hitpoints() < mCachedHitpoints) mTimer = 0;
  mCachedHitpoints = mPawn->hitpoints();
}

void AbilityGenerateBarrierWhenNotTakingDamage::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (BattleHelper::IsEffectiveDamage(damage)) mTimer = 0;
}

// ---- 3045

AbilityUltraChargeWhenReceiveBarrier::AbilityUltraChargeWhenReceiveBarrier() : mCharge(AddParam("charge")) {}

void AbilityUltraChargeWhenReceiveBarrier::OnPostReceiveBarrier(DataStructure::BattleEffect& /*effect*/) {
  if (!mPawn) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::UltraCharge, BattleEffectSpan::Instantaneous,
                             mCharge.Evaluate(this), false, false);
}

// ---- 3046

AbilityParryBarrier::AbilityParryBarrier()
    : mBarrierHealthRatio(AddParam("barrier_health_ratio")), mDuration(AddParam("duration")) {}

// Returns null when there is nobody to choose. The unit itself is not excluded, so it can be
// picked if its allies list contains it.
BattlePawn* AbilityParryBarrier::PickRecipient() {
  const BattlePawn::PawnList& allies = mPawn->allies();
  if (allies.empty()) return nullptr;
  mCandidates.clear();
  for (BattlePawn* ally : allies) {
    if (ally && !ally->hasBarrier()) mCandidates.push_back(ally);
  }
  // When all allies already have a barrier, the choice falls back to the whole list.
  if (mCandidates.empty()) {
    for (BattlePawn* ally : allies) {
      if (ally) mCandidates.push_back(ally);
    }
  }
  if (mCandidates.empty()) return nullptr;
  const auto count = static_cast<int32_t>(mCandidates.size());
  const int32_t index = MathU::RangeRandomSeq(0, count);
  // The clamp keeps the index inside the list even if the draw returns its upper bound.
  return mCandidates[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
}

void AbilityParryBarrier::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !HasFlag(damage.mDamageFlag, DamageFlag::Blocked)) return;
  BattlePawn* recipient = PickRecipient();
  if (!recipient) return;
  // The barrier lands on the ally but is credited to this unit. With a ratio of 0.5, blocking 30
  // gives a barrier of 15.
  ApplyTimed(*this, *mPawn, *recipient, BattleEffectType::Barrier, mDuration.Evaluate(this),
             mBarrierHealthRatio.Evaluate(this) * damage.mBlockedDamage, true);
}

// ---- 3051

AbilityCamouflageAfterDamageTaken::AbilityCamouflageAfterDamageTaken()
    : mThreshold(AddParam("threshold")), mDuration(AddParam("duration")) {}

void AbilityCamouflageAfterDamageTaken::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn) return;
  mAccumulation += damage.mNumber;
  if (!(mAccumulation >= mThreshold.Evaluate(this) * mPawn->attributes().mMaxHitpoints)) return;
  // Damage beyond the threshold is not carried over. At 1000 maximum hit points and a threshold of
  // 0.2, hits of 150 and 180 make 330, trigger once and start again from 0; a single hit of 700
  // also triggers once.
  mAccumulation = 0;
  ApplyTimed(*this, *mPawn, *mPawn, BattleEffectType::Camouflage, mDuration.Evaluate(this), LeftValue(), false);
}

// ---- 3052

void AbilityInflictBurnAfterContactDamageTaken::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  // Burning needs a contact hit, so ripostes, which are sent with contact damage off, are not
  // meant to set it off.
  if (!mPawn || !damage.mContactDamage || !damage.mInstigator) return;
  // The receiving unit sets the strength of a burn itself.
  (void)PassiveEffect::Apply(*this, *mPawn, *damage.mInstigator, BattleEffectType::Burn,
                             BattleEffectSpan::ControlledByScript, LeftValue(), true, false);
}
