// BattlePawn: the damage pipeline, damage over time, the faction factor, death and the
// multi-life escape.
//
// Every draw of a hit comes from the battle's seeded sequence in one fixed order
// (dodge, then block and critical when not dodged, then the attack value), so that a
// battle replays identically from its seed and the server's audit of it agrees.

#include <algorithm>
#include <cmath>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattleFormula.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/StrategyConfig.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnRecorder.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/ABM.h"
#include "core/EventEnum.h"
#include "core/MathU.h"
#include "core/TimerEvents.h"
#include "model/BattleDamageReport.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"
#include "tables/FactionTable.h"

namespace {

using DataStructure::BattleDamage;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Runs fn on every unit of the list; a hook that takes a unit off the field shrinks
// the list, so the bound is read again at each step.
template <class Fn>
void ForEachUnit(const BattlePawn::PawnList& list, Fn fn) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (BattlePawn* pawn = list[i]) fn(*pawn);
  }
}

// The size is read again at each step, so an ability appended by a hook still gets its turn.
// Entries are dereferenced without a null test, so the ability list must hold no empty slots.
template <class Fn>
void ForEachAbility(const BattlePawn& pawn, Fn fn) {
  const BattlePawn::AbilityList& abilities = pawn.battleAbilities();
  for (std::size_t i = 0; i < abilities.size(); ++i) fn(*abilities[i]);
}

}  // namespace

float BattlePawn::BattleTime() const {
  // Outside a battle there is no mode to ask, and the clock reads 0.
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTime() : 0.0f;
}

// ---- faction factor

float BattlePawn::GetFactionCoefficient(int32_t damageTakerID) {
  const PawnTable::Data* row = heroData();
  // A unit without a table row asks with faction 0; if the faction table has no row for that, the
  // factor stays at 1.
  return GetFactionCoefficientWithDamageFaction(damageTakerID, row ? static_cast<int32_t>(row->mFaction) : 0);
}

float BattlePawn::GetFactionCoefficientWithDamageFaction(int32_t damageTakerID, int32_t damageFaction) {
  for (const auto& [id, known] : mFactionCoefficient) {
    if (id == damageTakerID) return known;
  }
  // The factor is 1 unless the taker's faction is the one this faction's row names as its
  // underdog. With a damage rate of 0.25 such a taker gets 1.25. A missing faction row, taker or
  // taker row also leaves 1.
  float coefficient = 1.0f;
  if (const auto row = FactionTable::Get(damageFaction)) {
    const BattlePawnView* target = BattleStatics::GetPawn(damageTakerID);
    const PawnTable::Data* targetRow = target ? target->heroData() : nullptr;
    if (targetRow && static_cast<int32_t>(targetRow->mFaction) == row->mUnderdog) coefficient = 1.0f + row->mDamageRate;
  }
  // The neutral 1 is stored as well, so the tables are consulted once per taker and later hits end
  // in the short scan above.
  mFactionCoefficient.emplace_back(damageTakerID, coefficient);
  return coefficient;
}

// Runs on the unit being hit and gives a plain figure: attack against the fitting defense, times
// the attacker's faction factor for this unit. Nothing is drawn and no hook runs, so calling it
// does not move the battle's random sequence.
float BattlePawn::CalcDamageSeparately(float attack, bool magic, BattlePawn& attacker) {
  const DataStructure::BattleAttributes& current = attributes();
  const float defense = magic ? current.mResistance : current.mDefense;
  return BattleFormula::CalculateBaseDamageNumber(attack, defense) * attacker.GetFactionCoefficient(mBattleInfo.mID);
}

// ---- the hit

void BattlePawn::PreTakeDamageCalc(BattlePawn& instigator, const DataStructure::BattleDamageCalc& calc,
                                   DataStructure::BattleDamageTakingCalc& taking) {
  // Fills the taker's half of the calculation with copies of its current attributes. The abilities
  // then adjust the copies, so what they change holds for this hit and leaves the unit's own
  // attributes alone.
  const DataStructure::BattleAttributes& current = attributes();
  taking.mInstigator = &instigator;
  // Copies just the shared DamageKind part of the attacker's record, including whatever the
  // attacker's calculation hooks have changed in it by now.
  static_cast<DataStructure::DamageKind&>(taking) = calc;
  taking.mDefense = current.mDefense;
  taking.mResistance = current.mResistance;
  taking.mEvasion = current.mEvasion;
  taking.mBlockRate = current.mBlockRate;
  taking.mBlockDamageRate = current.mBlockDamageRate;
  taking.mBlockRateFixedBonus = current.mBlockRateFixedBonus;
  taking.mAttackerCriticalRateReduction = current.mAttackerCriticalRateReduction;
  // DoDamage passes one reused record for each hit. Without this reset, a reduction added by an
  // ability for the previous hit would carry over into this one.
  taking.mBonusDamageTakingDn = 0;
  ForEachAbility(*this, [&](BattleAbility& ability) { ability.OnPreTakeDamageCalc(taking); });
}

// Last chance for the defending side to change a number that is already worked out: first the
// unit's own abilities, then those of its allies. DoDamage calls it just before the number is
// applied.
void BattlePawn::PreTakeDamage(BattleDamage& damage) {
  ForEachAbility(*this, [&](BattleAbility& ability) { ability.OnPreTakeDamage(damage); });
  AllyPreTakeDamage(damage);
}

void BattlePawn::AllyPreTakeDamage(BattleDamage& damage) {
  ForEachUnit(mAllyListCache, [&](BattlePawn& ally) {
    // The ally list may contain the unit itself, whose abilities have already had OnPreTakeDamage.
    if (&ally == this) return;
    ForEachAbility(ally, [&](BattleAbility& ability) { ability.OnAllyPreTakeDamage(damage); });
  });
}

// Turns an attack description into a finished hit. The attacker's hooks adjust calc, the target
// answers with its defensive values, the draws decide dodge, block, critical and attack, and one
// formula gives the number. ProcessInstantDamage then applies it, after which the report and the
// aggro are made from what was really dealt.
void BattlePawn::DoDamage(DataStructure::BattleDamageCalc& calc) {
  // A replay draws nothing here. Recorded hits are settled in ProcessInstantDamage, which has its
  // own replay branch.
  if (BattleStatics::isReplaying()) return;
  BattlePawn* target = calc.mTarget;
  if (!target) return;
  // Has to come before the type is copied into damage and before the hooks run, so that they see
  // magic damage as unblockable.
  if (calc.mMagicDamage) calc.mType |= DamageType::Unblockable;

  BattleDamage damage;
  damage.mInstigator = this;
  damage.mTarget = target;
  static_cast<DataStructure::DamageKind&>(damage) = calc;
  DataStructure::BattleDamageReport& report = BattleStatics::reuseableDamagePort();

  const int32_t targetID = target->battleInfo().mID;
  // A positive mDamageFaction replaces the attacker's own faction for this hit. It is held as a
  // float, so it is rounded to the nearest whole ID: 2.9999 asks for faction 3.
  report.mFactionFactor =
      calc.mDamageFaction > 0.0f
          ? GetFactionCoefficientWithDamageFaction(targetID, static_cast<int32_t>(std::nearbyint(calc.mDamageFaction)))
          : GetFactionCoefficient(targetID);
  const float faction = report.mFactionFactor;

  float number = 0.0f;
  if (HasFlag(damage.mType, DamageType::Fixed)) {
    // Fixed damage takes one draw between the two attack bounds and applies the faction factor.
    // Defense, dodge, block, critical and the up and down modifiers are all left out, and so are
    // the calculation hooks; the pre-deal and pre-take hooks further down still run.
    number = MathU::RangeRandomSeq(calc.mMinAttack, calc.mMaxAttack) * faction;
  } else {
    for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) {
      BattleAbility& ability = *mBattleAbilities[i];
      // The ability that makes the hit gets its own hook, the attacker's other abilities the
      // "other" one. This loop must finish before the target is asked, because the target copies
      // its damage kind from calc.
      if (&ability == calc.mAbility) {
        ability.OnPreDealDamageCalc(calc);
      } else {
        ability.OnPreDealDamageCalcOtherAbility(calc);
      }
    }
    DataStructure::BattleDamageTakingCalc& taking = BattleStatics::reusableBattleDamageTakingCalc();
    target->PreTakeDamageCalc(*this, calc, taking);

    // Either side's hooks may add type flags, so the two sets are joined before a chance is worked
    // out from them.
    damage.mType = calc.mType | taking.mType;
    // A target that cannot move can neither dodge nor block: its hit chance becomes 1 and its
    // block chance -1.
    const bool immobile = target->attributes().mCannotMove;
    const float hit = immobile || HasFlag(damage.mType, DamageType::Undodgeable)
                          ? 1.0f
                          : BattleFormula::HitRate(calc.mAccuracy, taking.mEvasion);
    // The reduction scales the clamped rate, and the fixed bonus is added afterwards, outside the
    // clamp. A rate of 0.4, a reduction of 0.25 and a bonus of 0.05 give 0.4 * 0.75 + 0.05 = 0.35.
    // The -1 lies below every draw, so an unblockable hit fails the test while still using up its
    // draw.
    const float block = immobile || HasFlag(damage.mType, DamageType::Unblockable)
                            ? -1.0f
                            : Clamp01(taking.mBlockRate) * (1.0f - Clamp01(calc.mTargetBlockRateReduction)) +
                                  taking.mBlockRateFixedBonus;
    // Built like the block chance, with the target's reduction working against the attacker's
    // rate: 0.3 with a reduction of 0.5 and a bonus of 0.1 gives 0.25.
    const float critical = HasFlag(damage.mType, DamageType::CannotCrit)
                               ? -1.0f
                               : Clamp01(calc.mCriticalRate) * (1.0f - Clamp01(taking.mAttackerCriticalRateReduction)) +
                                     calc.mCriticalRateFixedBonus;

    bool blocked = false;
    bool crit = false;
    // The draw is made even when the hit chance is already 1, so flags and immobility do not shift
    // the sequence. Only a dodge does, by skipping the block and critical draws.
    const bool dodged = MathU::UnitRandomSeq() > hit;
    if (dodged) {
      damage.mDamageFlag |= DamageFlag::Dodged;
    } else {
      blocked = MathU::UnitRandomSeq() < block;
      if (blocked) damage.mDamageFlag |= DamageFlag::Blocked;
      crit = MathU::UnitRandomSeq() < critical;
      if (crit) damage.mDamageFlag |= DamageFlag::Critical;
    }

    // Drawn for a dodged hit too, although its number stays 0. Moving this under the dodge test
    // would shift every later draw of the battle.
    const float attack = std::max(0.0f, MathU::RangeRandomSeq(calc.mMinAttack, calc.mMaxAttack));
    report.mAttack = attack;
    // IgnoreArmor is tested first and so cancels resistance as well as defense.
    const float defense = HasFlag(damage.mType, DamageType::IgnoreArmor) ? 0.0f
                          : calc.mMagicDamage                            ? taking.mResistance
                                                                         : taking.mDefense;
    report.mDefense = defense;
    const float base = BattleFormula::CalculateBaseDamageNumber(attack, defense);
    // Both terms are 0 when their event did not happen, which turns their factors in the formula
    // into 1. Negative rates are raised to 0.
    const float g = blocked ? std::max(0.0f, taking.mBlockDamageRate) : 0.0f;
    const float h = crit ? std::max(0.0f, calc.mCriticalDamageRate) : 0.0f;

    const DataStructure::BattleAttributeModifier& own = attributeModifier();
    const DataStructure::BattleAttributeModifier& theirs = target->attributeModifier();
    // Modifiers of both units and the bonuses of this hit are summed, not multiplied. Each sum is
    // held at 0 or more, so the up factor cannot drop below 1 and the down divisor below cannot
    // either.
    const float up =
        std::max(0.0f, own.mDamageMakingUpMod + theirs.mDamageTakingUpMod + calc.mBonusDamageMakingUp +
                           (calc.mMagicDamage ? theirs.mDamageTakingMagicalUpMod : theirs.mDamageTakingPhysicalUpMod));
    const float dn =
        std::max(0.0f, own.mDamageMakingDnMod + theirs.mDamageTakingDnMod + taking.mBonusDamageTakingDn +
                           (calc.mMagicDamage ? theirs.mDamageTakingMagicalDnMod : theirs.mDamageTakingPhysicalDnMod));
    if (!dodged) {
      // With base 100, skill 1.5, critical 0.5, block 0.25, up 0.2, down 0.5 and faction 1: 100 *
      // 1.5 * 1.5 = 225, / 1.25 = 180, * 1.2 = 216, / 1.5 = 144. A hit that was not dodged deals
      // at least 1, however strong the defense.
      number =
          std::max(1.0f, base * calc.mSkillMultiplier * (1.0f + h) / (1.0f + g) * (1.0f + up) / (1.0f + dn) * faction);
      if (!(number == number)) number = 1.0f;  // a NaN multiplier from an ability
    }
    if (blocked) damage.mBlockedDamage = g / (g + 1.0f) * number;
    report.mSkillMultiplier = calc.mSkillMultiplier;
    report.mCritBonus = h;
    report.mBlockMitigation = g;
    report.mDamageUp = up;
    report.mDamageDn = dn;
  }

  damage.mIsFinalBlow = false;
  damage.mNumber = number;
  // Unlike the calculation hooks, these run for fixed and dodged hits too, and they get the
  // finished number, which they may still change.
  for (std::size_t i = 0; i < mBattleAbilities.size(); ++i) {
    BattleAbility& ability = *mBattleAbilities[i];
    if (&ability == damage.mAbility) {
      ability.OnPreDealDamage(damage);
    } else {
      ability.OnPreDealDamageOtherAbility(damage);
    }
  }
  target->PreTakeDamage(damage);
  ProcessInstantDamage(damage);

  // Read after ProcessInstantDamage, which has replaced mNumber with the amount absorbed and dealt
  // and has kept the uncapped number in mNumberWithOverflow.
  report.mDamage = damage.mNumber;
  report.mDamageWithOverflow = damage.mNumberWithOverflow;
  report.mBarrierDamage = damage.mIsBarrierDamage ? 1 : 0;
  // Called on the target, so the sampling counter and the ID and team sent are the target's.
  target->TryReportDamage(damage, calc, report);

  DataStructure::BattleAggroOffset& ao = BattleStatics::reusableAggroOffset();
  // The attacker may have died from a hook while the hit was applied, in which case it draws no
  // aggro.
  if (target->isPvEPawn() && target->team() != team() && mAlive) {
    const float rate = defaultWeaponAggroRate();
    ao.mSource = BattleAggroSource::DamageMaking;
    ao.mInstigator = this;
    ao.mTarget = target;
    // Damage is measured against the target's aggro level, so 200 damage on a level of 100 counts
    // as 2 before the rate, scale and ratio. The floor of 1 means that a dodged or fully immune
    // hit still draws a little aggro.
    ao.mOffset = rate * StrategyConfig::DefaultAggroUniformScale *
                 (std::max(1.0f, damage.mNumber) / target->aggroLevel() * StrategyConfig::AttackerAggroRatio);
    target->ApplyAggroOffset(ao);
  }
  // The reverse direction: when a PvE unit lands a hit, its allies gain aggro towards the unit
  // that was hit. Hits that did nothing are left out by the 0.9 limit, and a target killed by this
  // hit is no longer worth turning to.
  if (!damage.mIsFinalBlow && damage.mNumber > 0.9f && isPvEPawn()) {
    ForEachUnit(mAllyListCache, [&](BattlePawn& ally) {
      ao.mSource = BattleAggroSource::DamageTaking;
      ao.mInstigator = target;
      ao.mTarget = &ally;
      ao.mOffset = std::max(damage.mNumber, 1.0f) / target->aggroLevel() * StrategyConfig::DefenderAggroRatio;
      ally.ApplyAggroOffset(ao);
    });
  }
}

void BattlePawn::TryReportDamage(const BattleDamage& damage, const DataStructure::BattleDamageCalc& /*calc*/,
                                 const DataStructure::BattleDamageReport& report) {
  // The map modes and Legion battles are audited by their own end reports.
  switch (BattlePersistentInfo::mode()) {
    case BattleMode::Realm:
    case BattleMode::Explore:
    case BattleMode::Maze:
    case BattleMode::Legion:
      return;
    default:
      break;
  }
  // The counter samples the hits: at 1 the next hit is skipped and the one after it is reported.
  // The new gap comes from Random, not from the Seq draws that settle hits, so reporting does not
  // touch the battle's sequence.
  if (--mDamageReportCounter >= 0) return;
  mDamageReportCounter = Random::Range(0, 2);
  const PawnTable::Data* hero = damage.mInstigator ? damage.mInstigator->heroData() : nullptr;
  const AbilityTable::Data* row = damage.mAbility ? damage.mAbility->data() : nullptr;
  ServerRequest::BattleDamageReport(hero ? hero->mKind : 0, row ? static_cast<int32_t>(row->mType) : 0,
                                    static_cast<int16_t>(mBattleInfo.mID), static_cast<int16_t>(mBattleInfo.mTeam),
                                    report);
}

// Applies a hit whose number is settled, for live and replayed hits alike. The order is immunity,
// life steal, barriers and hitpoints, death, then the hooks, visuals and events, and last the
// statistics. The target is required; the instigator may be null, and each step that needs it
// tests for that.
void BattlePawn::ProcessInstantDamage(BattleDamage& damage) {
  BattlePawn* target = damage.mTarget;
  BattlePawn* instigator = damage.mInstigator;
  if (!target) return;
  // Kept before immunity, barriers and the cap at the remaining hitpoints can lower the number.
  damage.mNumberWithOverflow = damage.mNumber;
  const DataStructure::BattleAttributes& guard = target->attributes();
  // The flag is assigned, not added, so an immune hit no longer counts as dodged, blocked or
  // critical.
  if (guard.mInvincible || (guard.mPhysicalImmunity && !damage.mMagicDamage)) damage.mDamageFlag = DamageFlag::Immune;
  if (HasFlag(damage.mDamageFlag, DamageFlag::Immune)) damage.mNumber = 0.0f;

  const bool replaying = BattleStatics::isReplaying();
  bool replayKill = false;
  if (replaying) {
    // In a replay the recorded flag decides who dies. A hit not marked as final is made unable to
    // kill, so a small difference in hitpoints cannot end a unit early, and the computed kill is
    // replaced by the recorded one further down.
    replayKill = HasFlag(damage.mDamageFlag, DamageFlag::FinalBlowReplay);
    if (!replayKill) damage.mType |= DamageType::CannotKill;
  }

  // Life steal, on the number after immunity and before barriers.
  if (instigator && damage.mAbility && damage.mAbility->isAuto()) {
    const DataStructure::BattleAttributes& own = instigator->attributes();
    // Dealing 200 with a ratio of 0.1 and neutral heal modifiers steals 20. The unit is both
    // healer and receiver here, so its own apply and receive modifiers both count.
    const float amount =
        own.mHealBlocked ? 0.0f
                         : std::floor(damage.mNumber * own.mHemophagiaRatio *
                                      BattleFormula::CalculateDualModifier(own.mHealReceiveUp, own.mHealReceiveDown) *
                                      BattleFormula::CalculateDualModifier(own.mHealApplyUp, own.mHealApplyDown));
    DataStructure::BattleEffect heal;
    heal.mType = BattleEffectType::Heal;
    heal.mSpan = BattleEffectSpan::Instantaneous;
    heal.mInstigator = instigator;
    heal.mTarget = instigator;
    heal.mAbility = instigator->autoAttack();
    heal.mEffectDataWithOverflow = amount;
    // Capped at the missing hitpoints: a steal of 20 with 8 missing heals 8. At full health
    // nothing is given, and no hook or event fires.
    const float given = std::min(own.mMaxHitpoints - instigator->mHitpoints, amount);
    if (given > 0.5f) {
      instigator->mHitpoints += given;
      heal.mEffectData = given;
      instigator->PostReceiveHeal(heal);
      instigator->PostApplyHeal(heal);
      // The effect lives on this stack frame, so listeners must not keep the pointer after the
      // call. The same goes for the damage record sent further down.
      Events::Invoke<DataStructure::BattleEffect*>(EventEnum::BattleEffect, &heal);
    }
  }

  bool kill = false;
  // A dodged or immune hit stops here and does not use up a shield layer.
  if (damage.mNumber > 0.0f) {
    bool barrier = false;
    damage.mNumber = target->ApplyDamage(damage.mNumber, !HasFlag(damage.mType, DamageType::IgnoreBarrier), false,
                                         HasFlag(damage.mType, DamageType::CannotKill), kill, barrier);
    damage.mIsBarrierDamage = barrier;
  } else {
    damage.mIsBarrierDamage = false;
  }
  if (replaying) kill = replayKill;
  // TryEscapeFromDeath spends a life, so it must be asked once and only for a real kill. When it
  // succeeds, the hit is not marked as a final blow.
  if (kill && !target->TryEscapeFromDeath()) {
    damage.mIsFinalBlow = true;
    // The record goes on to the recorder below, and this flag is what makes the same hit kill when
    // it is replayed.
    damage.mDamageFlag |= DamageFlag::FinalBlowReplay;
    target->Die(&damage);
  }

  if (instigator) {
    // The post-hit hooks run after Die, so they can read mIsFinalBlow. They also run for a target
    // that has just died, whose abilities were released there.
    ForEachAbility(*instigator, [&](BattleAbility& ability) {
      if (&ability == damage.mAbility) {
        ability.OnPostDealDamage(damage);
      } else {
        ability.OnPostDealDamageOtherAbility(damage);
      }
    });
  }
  ForEachAbility(*target, [&](BattleAbility& ability) { ability.OnPostTakeDamage(damage); });
  if (BattlePawnVisualDirector* director = target->mBattleVisualDirector.Get()) director->TakeDamage(damage);
  Events::Invoke<DataStructure::BattleDamage*>(EventEnum::Damage, &damage);
  if (BattlePawnRecorder* recorder = target->mRecorder.Get()) recorder->TakeDamage(damage);
  if (instigator) {
    if (BattlePawnVisualDirector* director = instigator->mBattleVisualDirector.Get()) director->DealDamage(damage);
  }
  if (instigator) {
    ForEachUnit(instigator->allies(), [&](BattlePawn& ally) {
      ForEachAbility(ally, [&](BattleAbility& ability) { ability.OnAllyDealDamage(damage); });
    });
  }
  ForEachUnit(target->allies(), [&](BattlePawn& ally) {
    ForEachAbility(ally, [&](BattleAbility& ability) { ability.OnAllyTakeDamage(damage); });
  });
  if (instigator) {
    ForEachUnit(instigator->enemies(), [&](BattlePawn& enemy) {
      ForEachAbility(enemy, [&](BattleAbility& ability) { ability.OnEnemyDealDamage(damage); });
    });
  }
  ForEachUnit(target->enemies(), [&](BattlePawn& enemy) {
    ForEachAbility(enemy, [&](BattleAbility& ability) { ability.OnEnemyTakeDamage(damage); });
  });

  if (instigator) {
    // Damage within a team earns no credit, while a final blow is counted whatever the team. The
    // amount includes what barriers and shields absorbed.
    if (instigator->team() != target->team()) instigator->mStats.mDamageDealt += damage.mNumber;
    if (damage.mIsFinalBlow) instigator->mStats.mFinalBlows += 1;
  }
  BattleStatics::RegisterClash();
}

// Takes a number off shields, then barriers, then hitpoints, and returns absorbed plus lost
// hitpoints. It only answers through kill whether the unit should die; calling Die is left to the
// caller.
float BattlePawn::ApplyDamage(float number, bool canBeAbsorbedByBarrier, bool /*friendlyFire*/, bool cannotKill,
                              bool& kill, bool& isBarrierDamage) {
  kill = false;
  isBarrierDamage = false;
  float absorbed = 0.0f;
  if (mHasBarrier && canBeAbsorbedByBarrier) {
    isBarrierDamage = true;
    // Shields: the first with a whole layer takes the whole hit; spent ones go.
    for (std::size_t i = 0; i < mShieldEffects.size();) {
      DataStructure::BattleEffect* shield = mShieldEffects[i];
      // mEffectData counts layers here. A shield with 2 layers stops two hits of any size and is
      // deleted on the second. With the number at 0 afterwards, the barrier loop below ends on its
      // first barrier without taking anything from it.
      if (shield->mEffectData >= 1.0f) {
        shield->mEffectData -= 1.0f;
        absorbed = number;
        number = 0.0f;
        if (shield->mEffectData < 1.0f) DeleteBattleEffect(shield);  // leaves the shield list too
        break;
      }
      // The index stays put, because deleting the effect also takes it off this list and moves the
      // next one into its place.
      DeleteBattleEffect(shield);
    }
    // Barriers, oldest first.
    while (!mBarrierEffects.empty()) {
      DataStructure::BattleEffect* barrier = mBarrierEffects.front();
      const float value = barrier->mEffectData;
      // A hit of 50 on barriers of 30 and 40 deletes the first, leaves 20 on the second and
      // absorbs all 50. A hit equal to the barrier leaves it at 0, and the next effect pass
      // removes it. The loop relies on DeleteBattleEffect taking the front entry off the list.
      if (number > value) {
        barrier->mEffectData = 0.0f;
        DeleteBattleEffect(barrier);
        number -= value;
        absorbed += value;
      } else {
        barrier->mEffectData = value - number;
        absorbed += number;
        number = 0.0f;
        break;
      }
    }
    // Cleared at once, so that further hits before the next effect pass skip the empty lists.
    if (mShieldEffects.empty() && mBarrierEffects.empty()) mHasBarrier = false;
  }
  if (number <= 0.0f) return absorbed + number;

  const float rounded = std::nearbyint(number);  // halves to even
  // With 100 hitpoints a hit of 150 deals 100, or 99 when it cannot kill, which leaves 1.
  const float dealt = std::min(rounded, cannotKill ? mHitpoints - 1.0f : mHitpoints);
  mHitpoints -= dealt;
  // Anything under 0.99 counts as dead, so a leftover fraction does not keep a unit alive, while
  // the 1 left by a non-lethal hit does.
  kill = mHitpoints < 0.99f;
  mStats.mDamageTaken += dealt;
  return absorbed + dealt;
}

// The short path for damage over time: no damage hooks, damage event or visuals, just the
// hitpoints, a possible death and the statistics. Damage a unit does to itself is not credited.
float BattlePawn::ProcessResidualDamage(BattlePawn* instigator, float number, bool canBeAbsorbedByBarrier,
                                        bool cannotKill) {
  bool kill = false;
  bool barrier = false;
  const float result = ApplyDamage(number, canBeAbsorbedByBarrier, false, cannotKill, kill, barrier);
  if (kill) Die(nullptr);
  if (instigator && instigator != this) {
    if (kill) instigator->mStats.mFinalBlows += 1;
    instigator->mStats.mDamageDealt += result;
  }
  return result;
}

// Counts barriers only; shields hold layers, not hitpoints, and cannot be added to this sum.
float BattlePawn::barrierHp() const {
  float sum = 0.0f;
  for (const DataStructure::BattleEffect* barrier : mBarrierEffects) sum += barrier->mEffectData;
  return sum;
}

// Predicts a death without changing anything. The immunity tests repeat those of
// ProcessInstantDamage and the 0.99 margin that of ApplyDamage, so a change there has to be made
// here too.
bool BattlePawn::WillDieFrom(const BattleDamage& damage) const {
  if (BattleStatics::isReplaying()) return HasFlag(damage.mDamageFlag, DamageFlag::FinalBlowReplay);
  const DataStructure::BattleAttributes& current = attributes();
  if (HasFlag(damage.mType, DamageType::CannotKill) || HasFlag(damage.mDamageFlag, DamageFlag::Immune) ||
      current.mInvincible || (current.mPhysicalImmunity && !damage.mMagicDamage)) {
    return false;
  }
  float number = damage.mNumber;
  if (mHasBarrier && !HasFlag(damage.mType, DamageType::IgnoreBarrier)) number -= barrierHp();
  return number >= mHitpoints - 0.99f;
}

bool BattlePawn::TryEscapeFromDeath() {
  if (!mMultiLifeMonster || !mPawnProxyDesc) return false;
  // Each scale level is one life, counted from 0. With 3 levels the unit escapes at lives 0 and 1
  // and dies at life 2.
  const auto lives = static_cast<int32_t>(mPawnProxyDesc->mMultiAttributeScaleLevels.size());
  if (mCurLife >= lives - 1) return false;
  ++mCurLife;
  ReCalcAttributes();
  return true;
}

// ---- death

void BattlePawn::OthersDie(BattleDamage& damage) {
  const std::vector<BattlePawnHandle>& pawns = BattleStatics::pawns();
  // A hook may change the roster while it is walked, so entries are fetched by index and handles
  // that no longer lead to a pawn are skipped.
  for (std::size_t i = 0; i < pawns.size(); ++i) {
    BattlePawn* other = pawns[i].GetBattlePawn();
    if (!other || other == this) continue;
    ForEachAbility(*other, [&](BattleAbility& ability) { ability.OnPawnDeath(*this, damage); });
  }
}

void BattlePawn::Die(BattleDamage* fromDamage) {
  // The hooks below can deal damage and come back here. Because mAlive is cleared before they run,
  // a second call returns at once and the death is counted and announced once.
  if (!mAlive) return;
  mHitpoints = 0.0f;
  mAlive = false;
  BattleStatics::RosterChanged();
  mUltraChargePausedAtCasting = false;
  mHasBarrier = false;
  mStats.mDeath += 1;

  // A death that no hit caused hands the hooks an empty record naming this unit.
  BattleDamage none;
  none.mTarget = this;
  BattleDamage& damage = fromDamage ? *fromDamage : none;
  // The dying unit's abilities hear first, then everyone else's. Both happen before the effects
  // are cleared and the abilities released, so the hooks still find them in place.
  ForEachAbility(*this, [&](BattleAbility& ability) { ability.OnSelfDeath(damage); });
  OthersDie(damage);

  ClearBattleEffect();
  if (NavMeshAgent* agent = mAgent.Get()) agent->SetEnabled(false);
  if (PawnModelLayout* layout = mModelLayout.Get()) {
    if (Animator* animator = layout->animator()) animator->SetTrigger("Death");
  }
  ForEachAbility(*this, [](BattleAbility& ability) {
    ability.Deactivate(true);
    ability.Release();
  });
  if (auto* collider = gameObject().GetComponent<Collider>()) collider->SetEnabled(false);
  // The tap inspector joins here with the battle presentation.
  BattlePawnInspector::PawnDied(*this);
  if (PawnModelLayout* layout = mModelLayout.Get()) {
    if (AnimationEventReceiver* events = layout->animationEvents()) {
      // The handler is registered under this unit and a name. OnDeathTrigger removes it by the
      // same pair, so the two must stay alike.
      events->OnDeathTrigger.Add({this, "OnDeathTrigger", [this] { OnDeathTrigger(); }});
    }
  }
  // Sent last, so listeners find the unit already marked dead, without effects and with its
  // abilities released.
  Events::Invoke<BattlePawnView*>(EventEnum::PawnDeath, this);
}

void BattlePawn::OnDeathTrigger() {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout) return;
  GameObject* chest = layout->chestSocket();
  const auto loaded = ABM::Load<TemplateAsset>("effects", team() == 1 ? "E_Death_Ally" : "E_Death");
  if (chest && loaded && loaded->get()) {
    if (GameObject* effect =
            Instantiate(*loaded->get(), chest->transform().position(), gameObject().transform().rotation())) {
      const float radius = layout->radius();
      // The effect is scaled by the model's radius, so larger units get a larger one; it is
      // destroyed after 1.5 seconds.
      effect->transform().SetLocalScale({radius, radius, radius});
      Object::Destroy(effect, 1.5f);
    }
  }
  // The model goes a moment later, unless the unit came back meanwhile.
  TimerEvents::Add(0.1f,
                   TimerEvents::Callback(this,
                                         [this] {
                                           if (!mAlive) HideModel();
                                         }),
                   false);
  // Die adds the handler on each death. Removing it here keeps a unit that returns and dies again
  // from running it twice.
  if (AnimationEventReceiver* events = layout->animationEvents()) {
    events->OnDeathTrigger.Remove({this, "OnDeathTrigger", nullptr});
  }
}
