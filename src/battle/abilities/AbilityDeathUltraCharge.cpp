/*
 * Reacts to deaths, dodges and ultras by handing out barriers, heals, damage, ultra charge or
 * slows. The mementos schedule their work from the death hook and play the visual at once, so the
 * dead unit still acts as the source when the event fires and its lists are read then. Effects
 * that need more than the common settings are filled in first, adjusted, and then applied to the
 * receiver. Visual assets are prepared in Warmup, which has to come before they are played.
 */
#include "battle/abilities/AbilityDeathUltraCharge.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "platform/Log.h"
#include "platform/ParticleMagnet.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {

// The scalar part comes first in this constructor, so this is the identity rotation.
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Null when the unit has no model layout, which PlayAt accepts by playing nothing.
GameObject* ChestObjectOf(const BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  return model ? model->chestSocket() : nullptr;
}

GameObject* GroundObjectOf(const BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  return model ? model->groundSocket() : nullptr;
}

// The asset at the socket's position, no rotation; nothing without a socket.
GameObject* PlayAt(const std::shared_ptr<ABM::Request>& asset, GameObject* socket, float life) {
  if (!socket) return nullptr;
  return BattleAbility::PlayEffectAtPosition(asset, socket->transform().position(), kNoRotation, true, life);
}

}  // namespace

// ---- 3039

AbilityMementoBarrier::AbilityMementoBarrier()
    : mHeal(AddParam("heal")), mBarrier(AddParam("barrier")), mDelay(AddParam("delay")) {}

// Can be called repeatedly: the request is made once and then kept. OnInit calls it too, in case
// no earlier warm-up took place.
void AbilityMementoBarrier::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_MementoBarrier");
}

void AbilityMementoBarrier::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn) return;
  SetupDelayedEvent(mDelay.Evaluate(this), [this] { OnShouldApplyBarrier(); });
  (void)PlayAt(mEffectAsset, ChestObjectOf(*mPawn), 1.5f);
}

void AbilityMementoBarrier::OnShouldApplyBarrier() {
  if (!mPawn) return;
  const float b = mBarrier.Evaluate(this);
  const float h = mHeal.Evaluate(this);
  // A copy, so the loop walks its own list whatever applying an effect does to the unit's.
  const BattlePawn::PawnList allies = mPawn->allies();
  for (BattlePawn* ally : allies) {
    if (!ally || ally == mPawn || !ally->alive()) continue;
    // Shares up to 0.01 count as none, and then no attack is drawn either. Barrier and heal are
    // tested apart, so either can be given without the other.
    if (b > 0.01f) {
      const DataStructure::BattleAttributes& attributes = mPawn->attributes();
      // Drawn anew for each ally, so the barriers can differ: a share of 2 with an attack of 100
      // to 120 gives between 200 and 240.
      const float value = b * MathU::RangeRandomSeq(attributes.mMinAttack, attributes.mMaxAttack);
      (void)PassiveEffect::Apply(*this, *mPawn, *ally, BattleEffectType::Barrier, BattleEffectSpan::ControlledByScript,
                                 value, false, true);
    }
    // Measured on the receiver's maximum, not the dead unit's: 0.2 on an ally with 1000 hit points
    // heals 200.
    if (h > 0.01f) {
      DataStructure::BattleEffectApplier& ap =
          PassiveEffect::Fill(*this, *mPawn, *ally, BattleEffectType::Heal, BattleEffectSpan::Instantaneous,
                              h * ally->attributes().mMaxHitpoints, false);
      // Cleared after filling and before applying, so the dead unit's critical figures do not
      // enter the heal.
      ap.mCriticalRate = 0;
      ap.mCriticalIncreaseRate = 0;
      (void)ally->ApplyBattleEffect(ap, true, false);
    }
  }
}

// ---- 3040

AbilityMementoBlast::AbilityMementoBlast() : mAtk(AddParam("atk")), mDelay(AddParam("delay")) {}

void AbilityMementoBlast::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_MementoBlast");
}

void AbilityMementoBlast::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn) return;
  SetupDelayedEvent(mDelay.Evaluate(this), [this] { OnShouldDealDamage(); });
  // One visual per enemy, all starting from the dead unit's chest. This loop deals no damage; that
  // waits for the event.
  for (BattlePawn* enemy : mPawn->enemies()) {
    if (!enemy) continue;
    GameObject* played = PlayAt(mEffectAsset, ChestObjectOf(*mPawn), 1.5f);
    if (!played) continue;
    // Draws the particles towards the enemy's chest. An asset without a magnet simply plays where
    // it was placed.
    if (auto* magnet = played->GetComponentInChildren<ParticleMagnet>()) magnet->target = ChestObjectOf(*enemy);
  }
}

void AbilityMementoBlast::OnShouldDealDamage() {
  if (!mPawn) return;
  const BattlePawn::PawnList enemies = mPawn->enemies();
  // Must come before the division by the list's size.
  if (enemies.empty()) return;
  // The divisor is the length of the whole list, so the share of a null entry is not passed to the
  // others. With 0.6, 2000 hit points and 3 entries, each share is 400.
  const float share = mAtk.Evaluate(this) * mPawn->attributes().mMaxHitpoints / static_cast<float>(enemies.size());
  for (BattlePawn* enemy : enemies) {
    if (!enemy) continue;
    // The record is reused, so it is fetched and filled again for every enemy instead of being
    // carried over from the previous hit.
    DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, 1.0f);
    calc.mAbility = this;
    calc.mType = DamageType::Fixed;
    // Equal bounds leave no spread, so the calculation starts from exactly the share.
    calc.mMinAttack = share;
    calc.mMaxAttack = share;
    calc.mContactDamage = false;
    calc.mTarget = enemy;
    mPawn->DoDamage(calc);
  }
}

void AbilityMementoBlast::OnReplayDamage(DataStructure::BattleDamage& damage) {
  // A replay just logs the amount here and deals nothing.
  Log::Info("memento blast {0}", damage.mNumber);
}

// ---- 3041

AbilityMementoUltraCharge::AbilityMementoUltraCharge()
    : mCharge(AddParam("charge")), mDuration(AddParam("duration")), mDelay(AddParam("delay")) {}

void AbilityMementoUltraCharge::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_MementoUltraCharge");
}

void AbilityMementoUltraCharge::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn) return;
  SetupDelayedEvent(mDelay.Evaluate(this), [this] { OnShouldApplyUltraCharge(); });
  (void)PlayAt(mEffectAsset, ChestObjectOf(*mPawn), 1.5f);
}

void AbilityMementoUltraCharge::OnShouldApplyUltraCharge() {
  if (!mPawn) return;
  const BattlePawn::PawnList allies = mPawn->allies();
  for (BattlePawn* ally : allies) {
    // The dead unit is passed over even if it is in its own ally list.
    if (ally && ally != mPawn && ally->alive()) (void)ally->GainUltraCharge(mCharge.Evaluate(this), false, true);
  }
  const BattlePawn::PawnList enemies = mPawn->enemies();
  for (BattlePawn* enemy : enemies) {
    if (!enemy || !enemy->alive()) continue;
    DataStructure::BattleEffectApplier& ap = PassiveEffect::Fill(
        *this, *mPawn, *enemy, BattleEffectType::UltraChargeSpeedDown, BattleEffectSpan::Timed, 1.0f, false);
    // Fill takes no duration, so a timed effect gets it here, before it is applied.
    ap.mDuration = mDuration.Evaluate(this);
    (void)enemy->ApplyBattleEffect(ap, false, false);
  }
}

// ---- 3048

AbilityChargeAfterBeingDodged::AbilityChargeAfterBeingDodged()
    : mCharge(AddParam("charge")), mDelay(AddParam("delay")) {}

void AbilityChargeAfterBeingDodged::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  // Not limited to auto attacks. Each dodge schedules its own event, so two dodges within the
  // delay give two charges.
  if (HasFlag(damage.mDamageFlag, DamageFlag::Dodged))
    SetupDelayedEvent(mDelay.Evaluate(this), [this] { ApplyEffect(); });
}

void AbilityChargeAfterBeingDodged::ApplyEffect() {
  if (!mPawn) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::UltraCharge, BattleEffectSpan::Instantaneous,
                             mCharge.Evaluate(this), false, false);
}

// ---- 3050

AbilityChargeOnStart::AbilityChargeOnStart() : mCharge(AddParam("charge")), mSlow(AddParam("slow")) {}

// The charge is granted first, so the slow applied here is not yet in force when it arrives.
void AbilityChargeOnStart::OnInit() {
  if (!mPawn) return;
  (void)mPawn->GainUltraCharge(mCharge.Evaluate(this), false, false);
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::UltraChargeSpeedDown,
                             BattleEffectSpan::ControlledByScript, mSlow.Evaluate(this), false, false);
}

// ---- 3067

AbilityBeforeUltraIcePillar::AbilityBeforeUltraIcePillar()
    : mAtk(AddParam("atk")), mBarrierBonus(AddParam("barrier_bonus")) {}

void AbilityBeforeUltraIcePillar::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_Frostbite");
}

// Needs a unit; the caller has checked it. Enemies with a barrier form the candidates, and the
// others are considered when there are none. Among the candidates the unit's current opponent
// wins, and otherwise one is drawn.
BattlePawn* AbilityBeforeUltraIcePillar::PickTarget() {
  const BattlePawn::PawnList& enemies = mPawn->enemies();
  mCandidates.clear();
  for (BattlePawn* enemy : enemies) {
    if (enemy && enemy->hasBarrier()) mCandidates.push_back(enemy);
  }
  if (mCandidates.empty()) {
    for (BattlePawn* enemy : enemies) {
      if (enemy) mCandidates.push_back(enemy);
    }
  }
  if (mCandidates.empty()) return nullptr;
  BattlePawn* opponent = PassiveEffect::TargetOpponentOf(*mPawn);
  // An opponent without a barrier is passed over while another enemy has one.
  if (opponent && std::find(mCandidates.begin(), mCandidates.end(), opponent) != mCandidates.end()) return opponent;
  const auto count = static_cast<int32_t>(mCandidates.size());
  // The clamp keeps the index valid even if the draw returns the count itself: with 3 candidates,
  // 3 becomes 2. The empty case has left above, so the upper bound is at least 0.
  return mCandidates[static_cast<std::size_t>(std::clamp(MathU::RangeRandomSeq(0, count), 0, count - 1))];
}

void AbilityBeforeUltraIcePillar::OnUltraTrigger(BattleAbility& /*ultra*/) {
  // A replay picks no target and deals no damage here; its visual comes from OnReplayDamage.
  if (!mPawn || BattleStatics::isReplaying()) return;
  const float m = mAtk.Evaluate(this);
  BattlePawn* target = PickTarget();
  if (!target) return;
  // The attack share goes in as the multiplier, so unlike the blast this hit keeps the attack
  // bounds it is given.
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, m);
  calc.mAbility = this;
  calc.mTarget = target;
  calc.mType = DamageType::Undodgeable | DamageType::CannotCrit;
  calc.mMagicDamage = true;
  calc.mContactDamage = false;
  mPawn->DoDamage(calc);
  (void)PlayAt(mEffectAsset, GroundObjectOf(*target), 2.0f);
}

void AbilityBeforeUltraIcePillar::OnPreDealDamageCalc(DataStructure::BattleDamageCalc& calc) {
  // PickTarget merely prefers barriers, so the barrier is tested on the actual target; a fallback
  // target without one adds no bonus.
  if (calc.mTarget && calc.mTarget->hasBarrier()) calc.mBonusDamageMakingUp += mBarrierBonus.Evaluate(this);
}

void AbilityBeforeUltraIcePillar::OnReplayDamage(DataStructure::BattleDamage& damage) {
  // Uses the target recorded in the damage, so the pillar appears where the hit landed without
  // another pick.
  if (damage.mTarget) (void)PlayAt(mEffectAsset, GroundObjectOf(*damage.mTarget), 2.0f);
}

// ---- 3068

AbilityAfterUltraDamageMitigation::AbilityAfterUltraDamageMitigation()
    : mMitigation(AddParam("mitigation")), mDuration(AddParam("duration")) {}

void AbilityAfterUltraDamageMitigation::OnUltraTriggerComplete(BattleAbility& /*ultra*/) {
  if (!mPawn) return;
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(*this, *mPawn, *mPawn, BattleEffectType::DamageTakingDown, BattleEffectSpan::Timed,
                          mMitigation.Evaluate(this), false);
  // Set after filling, since Fill has no parameter for it; the effect is timed and goes on the
  // unit itself.
  ap.mDuration = mDuration.Evaluate(this);
  (void)mPawn->ApplyBattleEffect(ap, false, false);
}

// ---- 3070

AbilityPerfectMovement::AbilityPerfectMovement() : mOdds(AddParam("odds")), mUltraCharge(AddParam("ultra_charge")) {}

// Odds and charge are read once at set-up, so later kills use these figures. The passive starts
// unarmed, and a completed ultra arms it.
void AbilityPerfectMovement::Reset() {
  mApplyOdds = mOdds.Evaluate(this);
  mApplyUltraCharge = mUltraCharge.Evaluate(this);
  mIfOnce = false;
}

void AbilityPerfectMovement::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& damage) {
  if (!mPawn || deceased.battleInfo().mTeam == mPawn->battleInfo().mTeam) return;
  // The kill must be the unit's own, made by an ultra, and the passive must be armed. The roll
  // comes last, so other deaths draw no random number.
  if (damage.mInstigator != mPawn || !damage.mAbility || !damage.mAbility->isUltra() || !mIfOnce) return;
  // A lost roll leaves the passive armed, so a further ultra kill can try again.
  if (MathU::UnitRandomSeq() < mApplyOdds) ApplyEffect();
}

// Relies on the unit check in OnPawnDeath. Disarming afterwards limits the reward to one win until
// another ultra completes, even if several enemies die.
void AbilityPerfectMovement::ApplyEffect() {
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::UltraCharge, BattleEffectSpan::Instantaneous,
                             mApplyUltraCharge, false, false);
  mIfOnce = false;
}

// ---- 3071

void AbilityIsolateTime::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_IsolateTime");
}

void AbilityIsolateTime::OnInit() {
  BattleAbility::OnInit();
  // Prepares the asset before it is played below.
  Warmup();
  if (!mPawn) return;
  // Attached to the socket instead of placed at a position, so the visual moves with the unit.
  // Without a ground socket nothing is played.
  if (GameObject* ground = GroundObjectOf(*mPawn))
    (void)PlayEffectAttachedToTransform(mEffectAsset, ground, true, 180.0f);
}
