/*
 * Turns the unit's auto attacks, the passing of time and deaths into buffs on its teammates. Two
 * designs sit side by side: attack counters that hand out timed buffs and then forget them, and a
 * periodic pass that remembers whom it buffed so that it can take the bonus back. The counters
 * fire on a threshold and start again; the pass relies on its map of held buffs to reach each
 * teammate once. Parameters are formulas bound in the constructors; some are evaluated at the
 * trigger, others copied in OnInit, so a change of value during the fight reaches only the first
 * kind.
 */
#include "battle/abilities/AbilityNamedTeamAura.h"

#include <cstdint>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "tables/PawnTable.h"

namespace {

// Damage that carries no ability counts as not automatic, so callers need no null check of their
// own.
bool IsAutoAttack(const BattleAbility* ability) { return ability && ability->isAuto(); }

// The faction of the member's hero row; 0 for a unit without one.
int32_t FactionOf(const BattlePawn& member) {
  const PawnTable::Data* hero = member.heroData();
  return hero ? static_cast<int32_t>(hero->mFaction) : 0;
}

// A timed, purgeable buff of the passive on a member; never recorded.
void TimedBuff(BattleAbility& ability, BattlePawn& owner, BattlePawn& member, BattleEffectType type, float duration,
               float value) {
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(ability, owner, member, type, BattleEffectSpan::Timed, value, true);
  // Fill takes no duration, so it has to be set on the filled applier before the effect is
  // applied.
  ap.mDuration = duration;
  (void)member.ApplyBattleEffect(ap, false, false);
}

}  // namespace

// ---- 4056

AbilityFlamingInspire::AbilityFlamingInspire()
    : mGap(AddParam("gap")),
      mBaseDuration(AddParam("base_duration")),
      mBaseCriticDmg(AddParam("base_critic_dmg")),
      mDurationBonus(AddParam("duration_bonus")),
      mDmgBonus(AddParam("dmg_bonus")),
      mCriticRateBonus(AddParam("rate_bonus")),
      mFactionCriticRateBonus(AddParam("faction_bonus")),
      mBonusFaction(AddParam("bonus_faction")) {}

void AbilityFlamingInspire::Reset() {
  // The counter holds the attacks left until the trigger. With a gap of 3 it starts at 4, the
  // fourth auto attack brings it to 0 and fires, and Reset sets it to 4 again; a gap of 0 fires on
  // every auto attack.
  const int32_t gap = PassiveEffect::HalfEven(mGap.Evaluate(this));
  // Saturated: a huge gap never wraps round to a trigger on every attack.
  mAttackCounter = gap == INT32_MAX ? gap : gap + 1;
}

// Runs while the damage is still being calculated, so an attack counts whether or not it later
// proves effective, unlike the count in AbilityEffectiveAutoHitAura.
void AbilityFlamingInspire::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (!mPawn || !IsAutoAttack(calc.mAbility)) return;
  if (--mAttackCounter > 0) return;
  Trigger();
  Reset();
}

void AbilityFlamingInspire::Trigger() {
  ++mTriggerCount;
  // A unit without a wrapper counts as level 0 and gives the base values alone. With a base
  // duration of 5, a bonus of 0.5 and level 4 the buff lasts 5 + 4 x 0.5 = 7 seconds.
  const float level = mPawn->wrapper() ? static_cast<float>(mPawn->wrapper()->limitBreakLevel()) : 0.0f;
  const float duration = mBaseDuration.Evaluate(this) + level * mDurationBonus.Evaluate(this);
  const float criticDmg = mBaseCriticDmg.Evaluate(this) + level * mDmgBonus.Evaluate(this);
  const float rate = mCriticRateBonus.Evaluate(this);
  const float factionRate = mFactionCriticRateBonus.Evaluate(this);
  const float bonusFaction = mBonusFaction.Evaluate(this);
  // The list is copied because applying an effect may change the unit's own list during the loop.
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (!member) continue;
    // Compared as floats because the parameter is one. Units without a hero row have faction 0, so
    // a bonus faction of 0 would match them.
    const bool bonus = static_cast<float>(FactionOf(*member)) == bonusFaction;
    TimedBuff(*this, *mPawn, *member, BattleEffectType::CriticalRateUp, duration, rate + (bonus ? factionRate : 0.0f));
    TimedBuff(*this, *mPawn, *member, BattleEffectType::CriticalDamageRateUp, duration, criticDmg);
  }
}

// ---- 4057, 4058, 4059

AbilityFactionAtkBooster::AbilityFactionAtkBooster()
    : mBaseBonus(AddParam("base_atk")),
      mExtraBonus(AddParam("extra_atk")),
      mFactionThresh(AddParam("faction_thresh")) {}

void AbilityFactionAtkBooster::OnInit() {
  // Counted over the player's team whichever side the unit fights on.
  int32_t count = 0;
  if (const BattlePersistentInfo::Team* team = BattlePersistentInfo::playerTeam()) {
    for (const auto& member : *team) {
      // Empty slots and entries without a positive id are left out of the count.
      if (!member || member->mPawnInstance.mID <= 0) continue;
      const auto hero = PawnTable::Get(member->mPawnInstance.mKind);
      if (hero && FactionMatch(static_cast<int32_t>(hero->mFaction))) ++count;
    }
  }
  // Decided once here, so later deaths or arrivals do not change the choice between the two
  // bonuses. A threshold of 3 is met by exactly 3 heroes.
  mShouldApplyExtraBonus = mFactionThresh.Evaluate(this) <= static_cast<float>(count);
}

void AbilityFactionAtkBooster::Tick(float timeslice) {
  // The timer starts at 0, so the first tick with a positive timeslice already makes a pass.
  // Exactly 0 does not fire and the overshoot is dropped: at 0.25 s a tick the timer goes 0.75,
  // 0.5, 0.25, 0, -0.25, and the pass comes on the fifth tick.
  mTimer -= timeslice;
  if (!(mTimer < 0.0f)) return;
  mTimer = tickInterval;
  Pass();
}

void AbilityFactionAtkBooster::Pass() {
  if (!mPawn) return;
  // Must come before the Holds test. The keys are bare pointers, so a stale entry could otherwise
  // make a new unit at the same address look already buffed.
  std::erase_if(mInstances, [](const auto& entry) { return !entry.second.mPawn.Get(); });
  const float value = mShouldApplyExtraBonus ? mExtraBonus.Evaluate(this) : mBaseBonus.Evaluate(this);
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    // PvE pawns get nothing even when their faction matches. Holds keeps the bonus from being
    // applied again at every pass.
    if (!member || member->isPvEPawn() || !FactionMatch(FactionOf(*member)) || Holds(*member)) continue;
    // The entry exists from here on, so the member is skipped by later passes and keeps the value
    // it was given now.
    Instance& instance = mInstances[member];
    instance.mPawn = member;
    instance.mAttackBuff.Hold(PassiveEffect::Apply(*this, *mPawn, *member, BattleEffectType::AttackUp,
                                                   BattleEffectSpan::ControlledByScript, value, false, false));
  }
}

void AbilityFactionAtkBooster::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& /*damage*/) {
  // The dead teammate's effects went with it: it is buffed afresh once revived.
  if (!mPawn || !mPawn->alive() || &deceased == mPawn || deceased.team() != mPawn->team()) return;
  mInstances.erase(&deceased);
}

void AbilityFactionAtkBooster::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  // Entries whose unit is gone or dead are passed over, and so is the unit's own. Clearing the map
  // afterwards lets the passes buff everybody anew if the unit ticks again.
  for (auto& [key, instance] : mInstances) {
    BattlePawn* pawn = instance.mPawn.Get();
    if (pawn && pawn != mPawn && pawn->alive()) instance.mAttackBuff.Delete(*pawn);
  }
  mInstances.clear();
}

// ---- 4069, 4070

void AbilityEffectiveAutoHitAura::OnInit() {
  Warmup();
  mApplyIntervalTimes = mIntervalTimes.Evaluate(this);
  // The derived class copies its parameters here; Buff reads only those copies, so this has to run
  // before the first hit is counted.
  Snapshot();
  mTimes = 0;
}

void AbilityEffectiveAutoHitAura::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !IsAutoAttack(damage.mAbility) || !BattleHelper::IsEffectiveDamage(damage)) return;
  ++mTimes;
  // The whole count is compared with a possibly fractional interval: 2.5 fires on the third hit,
  // and 0 or 1 on every hit.
  if (static_cast<float>(mTimes) < mApplyIntervalTimes) return;
  mTimes = 0;
  ++mTriggerCount;
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (member) Buff(*member, FactionOf(*member));
  }
}

void AbilityInspire::Snapshot() {
  mApplyHealByAtkRatio = mHealByAtkRatio.Evaluate(this);
  mApplyDuration = mDuration.Evaluate(this);
  mApplyExtraAtkUpRatio = mExtraAtkUpRatio.Evaluate(this);
}

void AbilityInspire::Buff(BattlePawn& member, int32_t faction) {
  TimedBuff(*this, *mPawn, member, BattleEffectType::Hemophagia, mApplyDuration, mApplyHealByAtkRatio);
  // The attack bonus comes on top of the life steal and shares its duration.
  if (faction == 2) TimedBuff(*this, *mPawn, member, BattleEffectType::AttackUp, mApplyDuration, mApplyExtraAtkUpRatio);
}

void AbilityBlessingOfWind::Snapshot() {
  mApplyAutoSpeedUp = mAutoSpeedUp.Evaluate(this);
  mApplyEvasionUp = mEvasionUp.Evaluate(this);
  mApplyDuration = mDuration.Evaluate(this);
  mApplyExtraEvasionUp = mExtraEvasionUp.Evaluate(this);
}

void AbilityBlessingOfWind::Buff(BattlePawn& member, int32_t faction) {
  TimedBuff(*this, *mPawn, member, BattleEffectType::AutoAttackSpeedUp, mApplyDuration, mApplyAutoSpeedUp);
  TimedBuff(*this, *mPawn, member, BattleEffectType::EvasionUp, mApplyDuration, mApplyEvasionUp);
  // A faction 3 member receives two separate evasion applications, not one with the summed value.
  if (faction == 3) TimedBuff(*this, *mPawn, member, BattleEffectType::EvasionUp, mApplyDuration, mApplyExtraEvasionUp);
}
