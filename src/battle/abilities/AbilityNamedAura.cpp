/*
 * Keeps scripted attribute effects on the owner, its team or its enemies and adjusts them as the
 * battle runs. Most effects are created at value 0 through Keep, and periodic code then writes the
 * current number with SetValue instead of applying them anew. The two auras that cover many units
 * store one Instance per carrier, found by pawn, and clean these up in the death callbacks. The
 * passive that follows a target instead adds and deletes its debuffs as that target changes.
 */
#include "battle/abilities/AbilityNamedAura.h"

#include <algorithm>

#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/Mathf.h"

namespace {

// A new effect of the ability on the pawn with the value, kept by script, unpurgeable and
// not recorded.
BattlePawn::EffectHandle Keep(BattleAbility& ability, BattlePawn& owner, BattlePawn& pawn, BattleEffectType type,
                              float value = 0.0f) {
  return PassiveEffect::Apply(ability, owner, pawn, type, BattleEffectSpan::ControlledByScript, value, false, false);
}

// The countdown period: true when the timer dropped below 0, which sets it to 1.
bool CountDown(float& timer, float timeslice) {
  // Timers here start at 0, so the first positive timeslice fires at once. The reset to 1 discards
  // the overshoot: a timer at 0.05 with a slice of 0.1 falls to -0.05 and then waits a full
  // second.
  timer -= timeslice;
  if (!(timer < 0.0f)) return false;
  timer = 1.0f;
  return true;
}

template <class Instances>
typename Instances::iterator Find(Instances& instances, const BattlePawn* pawn) {
  // Compares the pawn behind each handle. Callers pass a real pawn, since a null one would match a
  // record whose handle reads null.
  return std::find_if(instances.begin(), instances.end(),
                      [pawn](const auto& instance) { return instance.mPawn.Get() == pawn; });
}

bool Alive(const Ref<BattlePawn>& pawn) { return pawn.Get() && pawn.Get()->alive(); }

}  // namespace

// ---- 4019

AbilityCheerleader::AbilityCheerleader() : mDefenseValue(AddParam("def")), mResistanceValue(AddParam("res")) {}

void AbilityCheerleader::Tick(float timeslice) {
  if (CountDown(mTimer, timeslice)) RefreshApply();
}

void AbilityCheerleader::RefreshApply() {
  if (!mPawn) return;
  for (BattlePawn* member : mPawn->teamList()) {
    // The Find test keeps one record per member, so repeated refreshes do not stack effects, while
    // members that joined since the last pass are added.
    if (!member || !member->alive() || Find(mInstances, member) != mInstances.end()) continue;
    Instance instance;
    instance.mPawn = member;
    instance.mDefenseBuff.Hold(Keep(*this, *mPawn, *member, BattleEffectType::DefenseUp));
    instance.mResistanceBuff.Hold(Keep(*this, *mPawn, *member, BattleEffectType::ResistanceUp));
    mInstances.push_back(std::move(instance));
  }
  // One number serves all records, taken after the additions so that new and old carriers get the
  // same value in this pass. Four entries in the team list and "def" 5 give 20 defence.
  const float n = static_cast<float>(mPawn->teamList().size());
  const float def = mDefenseValue.Evaluate(this);
  const float res = mResistanceValue.Evaluate(this);
  for (Instance& instance : mInstances) {
    if (!Alive(instance.mPawn)) continue;
    instance.mDefenseBuff.SetValue(n * def);
    instance.mResistanceBuff.SetValue(n * res);
  }
}

void AbilityCheerleader::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& /*damage*/) {
  // The owner's own death stops here, since it is no longer alive; OnSelfDeath does that cleanup.
  if (!mPawn || !mPawn->alive() || deceased.team() != mPawn->team()) return;
  const auto found = Find(mInstances, &deceased);
  // Erased before the refresh so that the pass does not deal with the dead member's record. The
  // refresh runs at once instead of waiting for the next period.
  if (found != mInstances.end()) mInstances.erase(found);
  RefreshApply();
}

void AbilityCheerleader::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  for (Instance& instance : mInstances) {
    BattlePawn* pawn = instance.mPawn.Get();
    // The owner is left out because it is the one dying; effects are deleted only from carriers
    // that still live.
    if (!pawn || !pawn->alive() || pawn == mPawn) continue;
    instance.mDefenseBuff.Delete(*pawn);
    instance.mResistanceBuff.Delete(*pawn);
  }
  mInstances.clear();
}

// ---- 4027

AbilityValkyrie::AbilityValkyrie()
    : mAttackValue(AddParam("atk")),
      mDefenseValue(AddParam("def")),
      mAttackValue2(AddParam("atk2")),
      mThreshold1(AddParam("threshold_1")),
      mThreshold2(AddParam("threshold_2")) {}

void AbilityValkyrie::OnInit() {
  if (!mPawn) return;
  mAttackBuff.Hold(Keep(*this, *mPawn, *mPawn, BattleEffectType::AttackUp));
  mDefenseBuff.Hold(Keep(*this, *mPawn, *mPawn, BattleEffectType::DefenseUp));
  mResistanceBuff.Hold(Keep(*this, *mPawn, *mPawn, BattleEffectType::ResistanceUp));
}

void AbilityValkyrie::Tick(float timeslice) {
  if (!mPawn) return;
  mTimer += timeslice;
  if (!(mTimer >= tickInterval)) return;
  // Subtracts the interval instead of zeroing, so the remainder carries over and the average rate
  // holds. After a long frame, the extra intervals are worked off one per tick.
  mTimer -= tickInterval;
  const float max = mPawn->attributes().mMaxHitpoints;
  // Without a positive maximum the ratio counts as 0, which avoids the division and falls to the
  // low-health end.
  const float ratio = max > 0.0f ? mPawn->hitpoints() / max : 0.0f;
  float attack = 0.0f;
  float defense = 0.0f;
  // With thresholds 0.5 and 0.2, a ratio of 0.6 gives defence, exactly 0.5 gives "atk", and 0.1
  // gives "atk" plus "atk2". Both numbers start at 0, so the side not chosen is cleared by the
  // writes below.
  if (mThreshold1.Evaluate(this) < ratio) {
    defense = mDefenseValue.Evaluate(this);
  } else {
    attack = mAttackValue.Evaluate(this);
    if (ratio < mThreshold2.Evaluate(this)) attack += mAttackValue2.Evaluate(this);
  }
  mAttackBuff.SetValue(attack);
  mDefenseBuff.SetValue(defense);
  mResistanceBuff.SetValue(defense);
}

// ---- 4031

AbilityOvercomer::AbilityOvercomer() : mDefensePerEnemy(AddParam("def")) {}

void AbilityOvercomer::OnInit() {
  if (!mPawn) return;
  mDefenseBuff.Hold(Keep(*this, *mPawn, *mPawn, BattleEffectType::DefenseUp));
  mResistanceBuff.Hold(Keep(*this, *mPawn, *mPawn, BattleEffectType::ResistanceUp));
}

void AbilityOvercomer::Tick(float timeslice) {
  if (!mPawn || !CountDown(mTimer, timeslice)) return;
  // Three enemies in the list and "def" 10 give 30 for both effects; an empty list gives 0, which
  // switches them off while they stay held.
  const float value = static_cast<float>(mPawn->enemies().size()) * mDefensePerEnemy.Evaluate(this);
  mDefenseBuff.SetValue(value);
  mResistanceBuff.SetValue(value);
}

// ---- 4040

namespace {
// Allows for float residue: 999.6 of 1000 counts as full, 999.5 does not.
bool FullHealth(const BattlePawn& pawn) { return pawn.attributes().mMaxHitpoints - pawn.hitpoints() < 0.5f; }
}  // namespace

AbilityPerfection::AbilityPerfection() : mAttackValue(AddParam("atk")), mReductionValue(AddParam("reduction")) {}

void AbilityPerfection::OnInit() {
  // Full health is assumed at the start, matching the attack value applied below. A unit that
  // starts hurt is corrected by the first Tick that fires.
  mEffective = true;
  if (!mPawn) return;
  mAttackBuff.Hold(Keep(*this, *mPawn, *mPawn, BattleEffectType::AttackUp, mAttackValue.Evaluate(this)));
}

void AbilityPerfection::Tick(float timeslice) {
  if (!mPawn || !CountDown(mTimer, timeslice)) return;
  const bool full = FullHealth(*mPawn);
  // Acts only on a change, so the attack formula is not evaluated again while the state stays the
  // same.
  if (full == mEffective) return;
  mEffective = full;
  mAttackBuff.SetValue(full ? mAttackValue.Evaluate(this) : 0.0f);
}

void AbilityPerfection::OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& calc) {
  // Reads the stored flag, not the current hit points. The hit that ends full health is therefore
  // still reduced, because the flag falls only in OnPostTakeDamage.
  if (mEffective) calc.mBonusDamageTakingDn += mReductionValue.Evaluate(this);
}

void AbilityPerfection::OnPostTakeDamage(DataStructure::BattleDamage& /*damage*/) {
  // Loss of full health takes effect right after the hit, while regaining it waits for Tick, up to
  // about a second.
  if (!mEffective || !mPawn || !(mPawn->attributes().mMaxHitpoints - mPawn->hitpoints() > 0.5f)) return;
  mEffective = false;
  mAttackBuff.SetValue(0.0f);
}

// ---- 4047

AbilityPressure::AbilityPressure()
    : mDefenseDebuff(AddParam("defense_debuff")),
      mHealDebuff(AddParam("heal_debuff")),
      mSwitchDelay(AddParam("delay")) {}

void AbilityPressure::OnInit() { mCurrentTarget = nullptr; }

void AbilityPressure::Tick(float timeslice) {
  if (!mPawn) return;
  BattlePawn* target = PassiveEffect::TargetOpponentOf(*mPawn);
  if (target != mCurrentTarget.Get()) {
    // The old target's debuffs must go before the new target is stored and the delay restarts, so
    // that only one pawn carries them at a time.
    RemoveEffect();
    mCurrentTarget = target;
    mSwitchTimer = 0.0f;
    mApplied = false;
  }
  // Time counts only while the target lives and is not yet debuffed. With "delay" 2 and slices of
  // 0.5, the fourth tick reaches 2.0, which is not enough, and the fifth applies.
  if (!Alive(mCurrentTarget) || mApplied) return;
  mSwitchTimer += timeslice;
  if (mSwitchTimer > mSwitchDelay.Evaluate(this)) ApplyEffectOn(*mCurrentTarget.Get());
}

void AbilityPressure::ApplyEffectOn(BattlePawn& target) {
  const auto apply = [&](BattleEffectType type, float value) {
    DataStructure::BattleEffectApplier& ap =
        PassiveEffect::Fill(*this, *mPawn, target, type, BattleEffectSpan::ControlledByScript, value, false);
    // Set between filling and applying, which is why this does not go through Keep like the other
    // passives.
    ap.mCanBeDeflected = false;
    return target.ApplyBattleEffect(ap, false, false);
  };
  const float defense = mDefenseDebuff.Evaluate(this);
  mCurrentDefenseDebuff.Hold(apply(BattleEffectType::DefenseDown, defense));
  mCurrentResistanceDebuff.Hold(apply(BattleEffectType::ResistanceDown, defense));
  mCurrentHealDebuff.Hold(apply(BattleEffectType::HealReceiveDown, mHealDebuff.Evaluate(this)));
  mDebuffed = &target;
  // Set whatever the three calls returned, so a refused debuff is not tried again until the target
  // changes.
  mApplied = true;
}

void AbilityPressure::RemoveEffect() {
  if (BattlePawn* pawn = mDebuffed.Get()) {
    mCurrentDefenseDebuff.Delete(*pawn);
    mCurrentResistanceDebuff.Delete(*pawn);
    mCurrentHealDebuff.Delete(*pawn);
  }
  // Handles are cleared even when the pawn is gone and nothing could be deleted, so none of them
  // outlives its target. Calling this with nothing applied is harmless.
  mCurrentDefenseDebuff.Forget();
  mCurrentResistanceDebuff.Forget();
  mCurrentHealDebuff.Forget();
  mDebuffed = nullptr;
}

void AbilityPressure::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) { RemoveEffect(); }

// ---- 4051

AbilityMagicAura::AbilityMagicAura() : mLimit(AddParam("limit")), mStackFactor(AddParam("factor")) {}

void AbilityMagicAura::Tick(float timeslice) {
  // Runs on every tick, not only when the aura refreshes, so a charge that rises and is spent
  // between two refreshes still counts. It comes first so that a refresh in the same tick uses the
  // new total.
  UpdateTotalCharge();
  mApplyTimer += timeslice;
  if (!(mApplyTimer > applyTickInterval)) return;
  mApplyTimer -= applyTickInterval;
  RefreshApply();
}

void AbilityMagicAura::UpdateTotalCharge() {
  if (!mPawn) return;
  const float charge = mPawn->ultraCharge();
  // mLastCharge stays put on a tiny change, so slow gains add up until the difference is large
  // enough to be counted.
  if (Mathf::Approximately(charge, mLastCharge)) return;
  // Drops are followed but not subtracted. A charge going 0, 80, 0, 30 gives a total of 110.
  if (charge > mLastCharge) mTotalCharge += charge - mLastCharge;
  mLastCharge = charge;
}

float AbilityMagicAura::EvaluateBuffValue() const {
  // With "limit" 50 and "factor" 0.2, a total of 200 gives 40, while 300 would give 60 and is held
  // at 50.
  return std::min(mLimit.Evaluate(this), mTotalCharge * mStackFactor.Evaluate(this));
}

void AbilityMagicAura::RefreshApply() {
  if (!mPawn) return;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawn* pawn = handle.GetBattlePawn();
    // Looks through all pawns of the battle, so enemies that appear later are picked up at the
    // next refresh.
    if (!pawn || !pawn->alive() || pawn->team() == mPawn->team() || Find(mInstances, pawn) != mInstances.end())
      continue;
    // A refused debuff leaves the record without it; it is not tried again.
    Instance instance;
    instance.mPawn = pawn;
    instance.mDefenseBuff.Hold(Keep(*this, *mPawn, *pawn, BattleEffectType::DefenseDown));
    instance.mResistanceBuff.Hold(Keep(*this, *mPawn, *pawn, BattleEffectType::ResistanceDown));
    mInstances.push_back(std::move(instance));
  }
  const float value = EvaluateBuffValue();
  for (Instance& instance : mInstances) {
    if (!Alive(instance.mPawn)) continue;
    instance.mDefenseBuff.SetValue(value);
    instance.mResistanceBuff.SetValue(value);
  }
}

void AbilityMagicAura::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn || !mPawn->alive() || deceased.team() == mPawn->team()) return;
  const auto found = Find(mInstances, &deceased);
  // No refresh is needed here, because the value depends on the charge and not on how many enemies
  // are left.
  if (found != mInstances.end()) mInstances.erase(found);
}

void AbilityMagicAura::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) {
  for (Instance& instance : mInstances) {
    BattlePawn* pawn = instance.mPawn.Get();
    // A dead or vanished carrier needs no deletion; clearing the list afterwards drops its record
    // too.
    if (!pawn || !pawn->alive()) continue;
    instance.mDefenseBuff.Delete(*pawn);
    instance.mResistanceBuff.Delete(*pawn);
  }
  mInstances.clear();
}
