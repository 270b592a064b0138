/*
 * Drives passives from combat time, deaths and ultras. The two timed ones copy their parameters in
 * Reset, and their Tick advances a timer only during combat, then applies effects to whole teams.
 * The healing programme is started in Tick but carried on in TickEvenWhenDead, the two sharing a
 * flag, a timer and a counter. The points passive works the other way round: events only change
 * its counters, and Tick writes the result into two buffs it holds from OnInit on. The remaining
 * one rewrites a target policy once and has no running state.
 */
#include "battle/abilities/AbilityNamedTimedProgramme.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/AbilityNamedStrikeOnHit.h"
#include "battle/pawn/BattlePawn.h"
#include "model/BattleStrategy.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "tables/BattleTargetPolicy.h"

namespace {

// The class kind Sage of the class table.
constexpr int32_t kSageClass = 3;

bool IsLiving(const BattlePawn* pawn) { return pawn && pawn->alive(); }

// A points parameter rounded down to a whole number, kept within the 32-bit range.
int32_t Floored(float value) {
  // Floor differs from a plain cast below zero: 2.7 gives 2 by either, but -0.5 gives -1 where a
  // cast would give 0.
  return PassiveEffect::Truncated(static_cast<float>(std::floor(static_cast<double>(value))));
}

}  // namespace

// ---- AmuletWitch

AbilityAmuletWitch::AbilityAmuletWitch()
    : mInterval1(AddParam("interval1")),
      mInterval2(AddParam("interval2")),
      mInterval3(AddParam("interval3")),
      mChargeUp(AddParam("charge_up_teammates")),
      mChargeDown(AddParam("charge_down_enemy")),
      mAtkUpRatio(AddParam("atk_up_ratio")) {}

void AbilityAmuletWitch::Warmup() {
  static constexpr const char* names[kAmulets] = {"E_AmuletWitch_Blue", "E_AmuletWitch_Red", "E_AmuletWitch_Gold"};
  for (int32_t i = 0; i < kAmulets; ++i) mEffectAsset[i] = NamedStrike::PrepareEffect(names[i]);
}

void AbilityAmuletWitch::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  Reset();
}

void AbilityAmuletWitch::Reset() {
  // Tick and Spend work from these copies, so the formulas are evaluated once per initialisation.
  // The order matches the amulet index that Spend switches on.
  mApplyInterval = {mInterval1.Evaluate(this), mInterval2.Evaluate(this), mInterval3.Evaluate(this)};
  mApplyChargeUp = mChargeUp.Evaluate(this);
  mApplyChargeDown = mChargeDown.Evaluate(this);
  mApplyAtkUpRatio = mAtkUpRatio.Evaluate(this);
  mTimer = 0;
  mConsumedNum = 0;
  mConsumed.fill(false);
}

void AbilityAmuletWitch::Tick(float timeslice) {
  if (!mPawn || !BattleStatics::inCombat()) return;
  mTimer += timeslice;
  // Each amulet is tested by itself, so the intervals need not ascend and one long tick may spend
  // several. With 10, 20 and 30, a step from 9.9 to 20.1 spends the first two in index order.
  for (int32_t i = 0; i < kAmulets; ++i) {
    if (mTimer >= mApplyInterval[i] && !mConsumed[i]) Spend(i);
  }
}

void AbilityAmuletWitch::Spend(int32_t index) {
  // Counted even when no living receiver is found: the amulet is used up either way.
  ++mConsumedNum;
  // Copies: an application may change the unit's lists.
  const BattlePawn::PawnList receivers = index == 1 ? mPawn->enemies() : mPawn->teamList();
  for (BattlePawn* receiver : receivers) {
    if (!IsLiving(receiver)) continue;
    switch (index) {
      // The purge flag is read from the shared applier as it stands at this moment; this ability
      // does not choose it.
      case 0:
        (void)PassiveEffect::Apply(*this, *mPawn, *receiver, BattleEffectType::UltraCharge,
                                   BattleEffectSpan::Instantaneous, mApplyChargeUp,
                                   BattleStatics::reusableBattleEffectApplier().mCanBePurgedOrExpelled, false);
        break;
      case 1:
        (void)PassiveEffect::Apply(*this, *mPawn, *receiver, BattleEffectType::UltraChargeDecrease,
                                   BattleEffectSpan::Instantaneous, mApplyChargeDown,
                                   BattleStatics::reusableBattleEffectApplier().mCanBePurgedOrExpelled, false);
        break;
      // Lasting attack for the team. The result is not kept, so nothing in this class changes or
      // removes the bonus later.
      default:
        (void)PassiveEffect::Apply(*this, *mPawn, *receiver, BattleEffectType::AttackUp,
                                   BattleEffectSpan::ControlledByScript, mApplyAtkUpRatio, false, false);
        break;
    }
  }
  // Without this mark the amulet would be spent again on every following tick, since the timer
  // keeps running past the interval.
  mConsumed[index] = true;
}

// ---- ExperimentStart

AbilityExperimentStart::AbilityExperimentStart()
    : mInterval(AddParam("interval")),
      mDuration(AddParam("duration")),
      mAtkUpRatio(AddParam("atk_up_ratio")),
      mDefUpRatio(AddParam("def_up_ratio")),
      mHOTRatio(AddParam("hot_ratio")) {}

void AbilityExperimentStart::Warmup() {
  mEffectAsset[0] = NamedStrike::PrepareEffect("E_ExperimentStart_Atk_Up");
  mEffectAsset[1] = NamedStrike::PrepareEffect("E_ExperimentStart_Def_Up");
  mEffectAsset[2] = NamedStrike::PrepareEffect("E_ExperimentStart_HOT");
  mStickerAsset = NamedStrike::PrepareEffect("E_ExperimentStart_Sticker");
}

void AbilityExperimentStart::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  Reset();
}

void AbilityExperimentStart::Reset() {
  mApplyInterval = mInterval.Evaluate(this);
  mApplyDuration = mDuration.Evaluate(this);
  mApplyAtkUpRatio = mAtkUpRatio.Evaluate(this);
  mApplyDefUpRatio = mDefUpRatio.Evaluate(this);
  mApplyHOTRatio = mHOTRatio.Evaluate(this);
  // The heal counter needs no reset here, because Tick zeroes it whenever it raises mOnHeal.
  mTimer = 0;
  mHealTimer = 0;
  mOnHeal = false;
}

void AbilityExperimentStart::Tick(float timeslice) {
  if (!mPawn || !BattleStatics::inCombat()) return;
  mTimer += timeslice;
  if (!(mTimer >= mApplyInterval)) return;
  // Restarting at 0 drops the overshoot, so the next draw comes a full interval after this tick.
  // The first draw likewise waits one whole interval of combat.
  mTimer = 0;
  switch (Random::Range(0, 3)) {
    case 0:
      TeamBuff(BattleEffectType::AttackUp, mApplyAtkUpRatio);
      break;
    case 1:
      TeamBuff(BattleEffectType::DefenseUp, mApplyDefUpRatio);
      break;
    default:
      // Starting the heal timer at 1 makes the first heal due at the next heal step instead of a
      // second later. A new draw of this case during a running series sets the count back to 0, so
      // ten further heals follow.
      mOnHeal = true;
      mHealTimer = 1;
      mHealCounter = 0;
      break;
  }
}

void AbilityExperimentStart::TeamBuff(BattleEffectType type, float value) {
  // Copied, since an applied effect may alter the unit's list while it is walked.
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (!IsLiving(member)) continue;
    NamedStrike::ApplyTimed(*this, *mPawn, *member, type, value, mApplyDuration);
  }
}

// Separate from Tick so that a series already started goes on after the unit's death.
void AbilityExperimentStart::TickEvenWhenDead(float timeslice) {
  if (!mPawn || !mOnHeal || !BattleStatics::inCombat()) return;
  mHealTimer += timeslice;
  if (!(mHealTimer >= 1.0f)) return;
  // Counts 0 to 9 each give a heal, ten in all. When the timer next reaches a second the count is
  // 10, and that step only switches the series off.
  if (mHealCounter <= kHeals - 1) {
    mHealTimer = 0;
    ++mHealCounter;
    Heal();
  } else {
    mOnHeal = false;
    mHealTimer = 0;
    mHealCounter = 0;
  }
}

void AbilityExperimentStart::Heal() {
  // The unit's team as it was last refreshed; it stays while the unit is dead.
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (!IsLiving(member)) continue;
    // Each heal is a share of the receiver's own maximum: a ratio of 0.05 gives 100 to a member
    // with 2000 maximum hit points.
    DataStructure::BattleEffectApplier& ap =
        PassiveEffect::Fill(*this, *mPawn, *member, BattleEffectType::Heal, BattleEffectSpan::Instantaneous,
                            mApplyHOTRatio * member->attributes().mMaxHitpoints, true);
    // Cleared after Fill and before the application, so the heal carries no critical chance of its
    // own.
    ap.mCriticalRate = 0;
    ap.mCriticalIncreaseRate = 0;
    (void)member->ApplyBattleEffect(ap, true, false);
  }
}

// ---- HitOfDestiny

void AbilityHitOfDestiny::OnInit() {
  BattleAbility::OnInit();
  if (!mPawn) return;
  // Taken by reference: a copy here would leave the unit's targeting unchanged. The policy and its
  // data belong together and must be written at the same index.
  DataStructure::BattleStrategy& strategy = mPawn->teamStrategy();
  strategy.mPolicies[0] = static_cast<int16_t>(BattleTargetPolicy::Class);
  strategy.mPolicyData[0] = kSageClass;
}

// ---- NurtureDarkness

AbilityNurtureDarkness::AbilityNurtureDarkness()
    : mDarkPoint(AddParam("dark_point")),
      mDeathPoint(AddParam("death_point")),
      mAtkRatioUp(AddParam("atk_ratio_up")),
      mDefRatioUp(AddParam("def_ratio_up")) {}

void AbilityNurtureDarkness::OnInit() {
  BattleAbility::OnInit();
  // The points are zeroed before the buffs are created, so both start at value 0. They are applied
  // anyway, because Tick only adjusts effects that are already held.
  mDarkPt = 0;
  mDeathPt = 0;
  if (!mPawn) return;
  mAtkBuff.Hold(PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::AttackUp,
                                     BattleEffectSpan::ControlledByScript,
                                     static_cast<float>(mDarkPt) * mAtkRatioUp.Evaluate(this), false, false));
  mDefBuff.Hold(PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::DefenseUp,
                                     BattleEffectSpan::ControlledByScript,
                                     static_cast<float>(mDeathPt) * mDefRatioUp.Evaluate(this), false, false));
}

void AbilityNurtureDarkness::Tick(float /*timeslice*/) {
  if (!mPawn) return;
  // The value is computed afresh from the points and replaces the old one, so nothing accumulates
  // from tick to tick: 3 points at 0.02 are 0.06 however many ticks pass. Point changes show at
  // the next tick.
  mAtkBuff.SetValue(static_cast<float>(mDarkPt) * mAtkRatioUp.Evaluate(this));
  mDefBuff.SetValue(static_cast<float>(mDeathPt) * mDefRatioUp.Evaluate(this));
}

void AbilityNurtureDarkness::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& /*damage*/) {
  // There is no test of the team, so deaths on either side count; only the unit's own is left out.
  if (!mPawn || &deceased == mPawn) return;
  // The parameter is floored before each addition, so 1.5 a death gives 2 points after two deaths,
  // not 3. Adding as floats and converting back avoids a signed integer overflow.
  mDeathPt =
      PassiveEffect::Truncated(static_cast<float>(mDeathPt) + static_cast<float>(Floored(mDeathPoint.Evaluate(this))));
}

void AbilityNurtureDarkness::OnUltraTriggerOthers(BattleAbility& /*ultra*/) {
  if (!mPawn) return;
  mDarkPt =
      PassiveEffect::Truncated(static_cast<float>(mDarkPt) + static_cast<float>(Floored(mDarkPoint.Evaluate(this))));
}

void AbilityNurtureDarkness::OnUltraTriggerComplete(BattleAbility& ultra) {
  // Only the attack points are lost; the points from deaths stay.
  if (mPawn && ultra.battlePawn() == mPawn) mDarkPt = 0;
}
