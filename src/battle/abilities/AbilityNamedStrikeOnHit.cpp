/*
 * Drives seven passives from the battle's hooks: OnInit reads parameters and resets clocks or
 * counters, Tick runs the timed ones, and the damage hooks react to hits dealt or taken. Damage
 * goes out through Strike and lasting effects through ApplyTimed, except Wither's drain, which is
 * instantaneous. Both helpers fill in an object the whole battle shares, so each call must finish
 * with it before the next one starts. Passives with an effect asset request it again at each
 * initialisation and keep the request in a member.
 */
#include "battle/abilities/AbilityNamedStrikeOnHit.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/DamageType.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/PassiveFollowUp.h"
#include "battle/pawn/BattlePawn.h"
#include "core/MathU.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TemplateAsset.h"

namespace {

constexpr const char* kEffects = "effects";

bool Lives(const BattlePawn* pawn) { return pawn && pawn->alive(); }
// A hit with no ability behind it does not count as an auto attack.
bool IsAutoStrike(const BattleAbility* ability) { return ability && ability->isAuto(); }
// Odds of 0.25 accept a draw of 0.2 and refuse one of 0.25. Each call advances the seeded
// sequence, so the conditions tested before it decide whether the sequence moves at all.
bool RollsOdds(float odds) { return MathU::UnitRandomSeq() < odds; }

using NamedStrike::ApplyTimed;

}  // namespace

std::shared_ptr<ABM::Request> NamedStrike::PrepareEffect(const char* name) {
  return ABM::Prepare<TemplateAsset>(kEffects, name);
}

void NamedStrike::ApplyTimed(BattleAbility& ability, BattlePawn& pawn, BattlePawn& receiver, BattleEffectType type,
                             float value, float duration) {
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(ability, pawn, receiver, type, BattleEffectSpan::Timed, value, true);
  // Set on the filled applier just before it is applied, since the duration is not among the
  // values Fill takes.
  ap.mDuration = duration;
  (void)receiver.ApplyBattleEffect(ap, false, false);
}

void NamedStrike::Strike(BattleAbility& ability, BattlePawn& pawn, BattlePawn* target, float ratio, bool contact,
                         DamageType type, float faction) {
  if (!Lives(target)) return;
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(pawn, ratio);
  // The calculation is shared, so what the strike depends on is written anew for each target.
  calc.mTarget = target;
  calc.mAbility = &ability;
  calc.mContactDamage = contact;
  calc.mMagicDamage = false;
  calc.mType = type;
  // Zero, the default argument, leaves the faction the calculation already holds; only a positive
  // one replaces it.
  if (faction > 0.0f) calc.mDamageFaction = faction;
  pawn.DoDamage(calc);
}

// ---- PunishLight

AbilityPunishLight::AbilityPunishLight() : mInterval(AddParam("interval")), mAtkRatio(AddParam("atk_ratio")) {}

void AbilityPunishLight::Warmup() { mEffectAsset = NamedStrike::PrepareEffect("E_PunishLight"); }

void AbilityPunishLight::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  // Evaluated once per initialisation, so a formula whose result changes later has no influence on
  // Tick until the next OnInit. ClawSwipe and ChainLightning evaluate their interval on every tick
  // instead.
  mApplyInterval = mInterval.Evaluate(this);
  mApplyAtkRatio = mAtkRatio.Evaluate(this);
  mApplyRadius = kRadius;
  mTimer = 0;
  mApplying = true;
}

void AbilityPunishLight::Tick(float timeslice) {
  if (!mPawn || !mApplying) return;
  // The test comes before the timeslice is added and is strict. With an interval of 2 and ticks of
  // 0.5 the timer reads 0, 0.5, 1, 1.5, 2 and then 2.5, so the first strike falls on the sixth
  // tick. The reset drops the excess, and that same tick already counts 0.5 towards the next
  // strike.
  if (mTimer > mApplyInterval) {
    // A copy, so a strike that changes the unit's enemy list cannot disturb the loop.
    const BattlePawn::PawnList enemies = mPawn->enemies();
    for (BattlePawn* enemy : enemies) {
      // An enemy at exactly the radius is left out, and the distance is measured at the moment of
      // the strike.
      if (!Lives(enemy) || !(glm::distance(enemy->position(), mPawn->position()) < mApplyRadius)) continue;
      NamedStrike::Strike(*this, *mPawn, enemy, mApplyAtkRatio, false, DamageType::IgnoreArmor, kFaction);
    }
    mTimer = 0;
  }
  mTimer += timeslice;
}

// Stops the clock until the next OnInit switches it back on and restarts the timer from zero.
void AbilityPunishLight::OnSelfDeath(DataStructure::BattleDamage& /*damage*/) { mApplying = false; }

// ---- SparksShield

AbilitySparksShield::AbilitySparksShield() : mOdds(AddParam("odds")), mBurningDuration(AddParam("burning_duration")) {}

void AbilitySparksShield::OnInit() {
  BattleAbility::OnInit();
  mApplyOdds = mOdds.Evaluate(this);
  mApplyBurningDuration = mBurningDuration.Evaluate(this);
}

void AbilitySparksShield::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !damage.mContactDamage) return;
  // The draw comes first so the seeded sequence advances on every contact hit.
  if (!RollsOdds(mApplyOdds) || !Lives(damage.mInstigator)) return;
  // The receiving unit sets the strength of a burn itself.
  ApplyTimed(*this, *mPawn, *damage.mInstigator, BattleEffectType::Burn,
             BattleStatics::reusableBattleEffectApplier().mInputValue, mApplyBurningDuration);
}

// ---- StrongWind

AbilityStrongWind::AbilityStrongWind()
    : mOdds(AddParam("odds")),
      mAtkUpRatio(AddParam("atk_up_ratio")),
      mResistanceUpRatio(AddParam("resistance_up_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityStrongWind::OnInit() {
  BattleAbility::OnInit();
  mApplyOdds = mOdds.Evaluate(this);
  mApplyAtkUpRatio = mAtkUpRatio.Evaluate(this);
  mApplyResistanceUpRatio = mResistanceUpRatio.Evaluate(this);
  mApplyDuration = mDuration.Evaluate(this);
}

void AbilityStrongWind::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  // The order matters for the seeded sequence: only auto attacks draw, and they draw even if the
  // unit has died by then. One draw decides both buffs, so they come together or not at all.
  if (!mPawn || !IsAutoStrike(damage.mAbility) || !RollsOdds(mApplyOdds) || !mPawn->alive()) return;
  ApplyTimed(*this, *mPawn, *mPawn, BattleEffectType::AttackUp, mApplyAtkUpRatio, mApplyDuration);
  ApplyTimed(*this, *mPawn, *mPawn, BattleEffectType::ResistanceUp, mApplyResistanceUpRatio, mApplyDuration);
}

// ---- Wither

AbilityWither::AbilityWither() : mOdds(AddParam("odds")), mUltraChargeDecrease(AddParam("ultra_charge_decrease")) {}

void AbilityWither::Warmup() { mEffectAsset = NamedStrike::PrepareEffect("E_Wither"); }

void AbilityWither::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  mApplyOdds = mOdds.Evaluate(this);
  mApplyUltraChargeDecrease = mUltraChargeDecrease.Evaluate(this);
}

void AbilityWither::OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !IsAutoStrike(damage.mAbility) || !RollsOdds(mApplyOdds)) return;
  std::vector<BattlePawn*> targets;
  // This loop only collects, so it can walk the unit's own list; the effects are applied
  // afterwards from the separate vector.
  for (BattlePawn* enemy : mPawn->enemies()) {
    if (Lives(enemy)) targets.push_back(enemy);
  }
  // Surplus enemies are removed at random until two remain. Five living enemies A to E are
  // reversed to E D C B A; indices 0, 1 and 2 then remove E, C and A, and D is drained before B.
  // With two or fewer nothing is drawn and the list order stays. The clamp keeps the index inside
  // the list whatever the generator returns.
  if (targets.size() > kMaxTargets) {
    std::reverse(targets.begin(), targets.end());
    while (targets.size() > kMaxTargets) {
      const int index =
          std::clamp(Random::Range(0, static_cast<int>(targets.size())), 0, static_cast<int>(targets.size()) - 1);
      targets.erase(targets.begin() + index);
    }
  }
  for (BattlePawn* target : targets) {
    (void)PassiveEffect::Apply(*this, *mPawn, *target, BattleEffectType::UltraChargeDecrease,
                               BattleEffectSpan::Instantaneous, mApplyUltraChargeDecrease, false, false);
  }
}

// ---- ClawSwipe

AbilityClawSwipe::AbilityClawSwipe()
    : mInterval(AddParam("interval")), mDuration(AddParam("duration")), mExAtkRatio(AddParam("ex_atk_ratio")) {}

void AbilityClawSwipe::Warmup() { mEffectAsset = NamedStrike::PrepareEffect("E_ClawSwipe"); }

void AbilityClawSwipe::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  mTimer = 0;
}

void AbilityClawSwipe::Tick(float timeslice) {
  if (!mPawn) return;
  mTimer += timeslice;
  // The timer restarts when an empowerment begins, not when it ends: with an interval of 5 and a
  // duration of 3 they run from 5 to 8 and from 10 to 13. If the duration is the longer one, the
  // timer passes the interval unheeded and the next empowerment starts on the first tick after the
  // flag clears.
  if (mOnStatus || !(mTimer >= mInterval.Evaluate(this))) return;
  mOnStatus = true;
  mTimer = 0;
  PassiveFollowUp::Add(*mPawn, mDuration.Evaluate(this), [this] { mOnStatus = false; });
}

void AbilityClawSwipe::OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !mOnStatus || !IsAutoStrike(damage.mAbility)) return;
  // Changes the hit itself before it is dealt: 100 with a ratio of 0.5 becomes 150. The target's
  // state matters only for the burn below.
  damage.mNumber *= 1.0f + mExAtkRatio.Evaluate(this);
  if (!Lives(damage.mTarget)) return;
  // The burn lasts as long as an empowerment; the receiving unit sets its strength.
  ApplyTimed(*this, *mPawn, *damage.mTarget, BattleEffectType::Burn,
             BattleStatics::reusableBattleEffectApplier().mInputValue, mDuration.Evaluate(this));
}

// ---- BurningFist

AbilityBurningFist::AbilityBurningFist()
    : mIntervalTimes(AddParam("interval_times")),
      mAtkRatio(AddParam("atk_ratio")),
      mAutoSpeedDownRatio(AddParam("auto_speed_down_ratio")),
      mMoveSpeedDownRatio(AddParam("move_speed_down_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityBurningFist::Warmup() { mEffectAsset = NamedStrike::PrepareEffect("E_BurningFist"); }

void AbilityBurningFist::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  mCounter = 0;
}

void AbilityBurningFist::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mPawn || !IsAutoStrike(damage.mAbility)) return;
  mCounter += 1;
  // The parameter loses its fraction first, so 3.7 triggers on every third auto attack, and a
  // result of 1 or less on every one.
  if (!(mCounter >= static_cast<float>(PassiveEffect::Truncated(mIntervalTimes.Evaluate(this))))) return;
  Shockwave();
  mCounter = 0;
}

void AbilityBurningFist::Shockwave() {
  const BattlePawn::PawnList enemies = mPawn->enemies();
  const float ratio = mAtkRatio.Evaluate(this);
  // All strikes land before the first slow is applied, so an enemy killed here is skipped by the
  // second loop and the slows cannot influence the damage of this shockwave.
  for (BattlePawn* enemy : enemies) NamedStrike::Strike(*this, *mPawn, enemy, ratio, true, DamageType::None);
  const float autoDown = mAutoSpeedDownRatio.Evaluate(this);
  const float moveDown = mMoveSpeedDownRatio.Evaluate(this);
  const float duration = mDuration.Evaluate(this);
  for (BattlePawn* enemy : enemies) {
    if (!Lives(enemy)) continue;
    ApplyTimed(*this, *mPawn, *enemy, BattleEffectType::AutoAttackSpeedDown, autoDown, duration);
    ApplyTimed(*this, *mPawn, *enemy, BattleEffectType::MovementSpeedDown, moveDown, duration);
  }
}

// ---- ChainLightning

AbilityChainLightning::AbilityChainLightning() : mInterval(AddParam("interval")), mAtkRatio(AddParam("atk_ratio")) {}

void AbilityChainLightning::Warmup() { mEffectAsset = NamedStrike::PrepareEffect("E_ChainLightning"); }

void AbilityChainLightning::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  mTimer = 0;
}

void AbilityChainLightning::Tick(float timeslice) {
  if (!mPawn) return;
  mTimer += timeslice;
  // The timeslice is already added and equality suffices, so an interval of 2 with ticks of 0.5
  // strikes on every fourth tick. Time beyond the interval is dropped, not carried over.
  if (!(mTimer >= mInterval.Evaluate(this))) return;
  mTimer = 0;
  const BattlePawn::PawnList enemies = mPawn->enemies();
  const float ratio = mAtkRatio.Evaluate(this);
  for (BattlePawn* enemy : enemies) NamedStrike::Strike(*this, *mPawn, enemy, ratio, true, DamageType::None);
}
