/*
 * Checks how a hit travels through a unit, entering at three depths: DoDamage rolls a hit from a
 * calc, ProcessInstantDamage takes finished damage through immunity, life steal and death, and
 * ApplyDamage settles one number against shields, barriers and hit points. The tests share three
 * units made in SetUp, the hook trace and the seeded random sequence, so a test sets back whatever
 * it depends on before it hits. Frames matter as well: Steps runs the effect pass that lists
 * effects and rebuilds attributes, and hit points are mostly forced after it. Events are read from
 * a bus listener that has to exist before the hit.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattlePawnFixture.h"
#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/EventEnum.h"
#include "core/MathU.h"
#include "model/BattlePawnProxyDesc.h"
#include "tables/FactionTable.h"

namespace {

// Battle ids 1 (attacker) and 3 (ally) are on side 1, and id 2 (target) is on side 2. Trace
// entries begin with these ids, so renumbering the units breaks the expected hook order.
class BattlePawnDamageTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    UseHookAutoAttack();
    SetCombat(1.0f, 0.0f, 0.0f);  // base damage = attack; accuracy 0 against evasion always misses
    mAttacker = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
    mAlly = Make(Hero(103, {40101}), 3, 1, {-15, 0, -14});
    mTarget = Make(Hero(102, {40101}), 2, 2, {-14, 0, -15});
    ASSERT_TRUE(mAttacker && mAlly && mTarget && mAttacker->autoAttack());
    // The first frame runs before the hit points are forced and the trace is emptied, so nothing
    // from spawning shows up in a test's results.
    Steps(1);
    mTarget->SetHPforcefully(1000, 1000);
    HookAbility::trace.clear();
  }

  // The calc aims from attacker to target; tests overwrite single fields, such as the type or the
  // target, before dealing it.
  DataStructure::BattleDamageCalc Calc(float attack) const { return AutoAttackCalc(*mAttacker, *mTarget, attack); }

  // How many draws the call took from the seeded sequence.
  template <class Fn>
  static int Draws(Fn fn) {
    // The value that follows the call marks how far the sequence has moved. If the call took 2
    // draws, next is the third value, and the replay from the same seed meets it at n = 2.
    MathU::SrandSeq(4711);
    fn();
    const int32_t next = MathU::RandSeq();
    MathU::SrandSeq(4711);
    // This relies on the first values of the seed being distinct: an earlier equal value would
    // give too small a count.
    for (int n = 0; n < 16; ++n) {
      if (MathU::RandSeq() == next) return n;
    }
    // No match within 16 values, so the call drew 16 or more; -1 equals no expected count and
    // fails the comparison.
    return -1;
  }

  BattlePawn* mAttacker = nullptr;
  BattlePawn* mAlly = nullptr;
  BattlePawn* mTarget = nullptr;
};

// A maximum given outright (a guild boss starting with what earlier battles left of it)
// survives the attribute rebuilds that effects and ticks make, which would otherwise
// recompute it from the unit's stats and leave the hit points above the maximum.
TEST_F(BattlePawnDamageTest, AMaximumGivenOutrightSurvivesTheAttributeRebuilds) {
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mIsBoss = true;
  desc->mAttributeScale.mMaxHitpoints = 0.5f;  // the monster's own scale, applied on every rebuild
  BattlePawn* boss = Make(Hero(102, {40101}), 9, 2, {-10, 0, -10}, desc);
  ASSERT_TRUE(boss);
  // Both numbers are below 2^24, so a float holds them exactly.
  boss->SetHPforcefully(2'600'000, 4'000'000);
  // Several frames, because a single rebuild from the stats, scaled by 0.5, would already lose the
  // given maximum.
  Steps(3);
  EXPECT_FLOAT_EQ(boss->attributes().mMaxHitpoints, 4'000'000.0f);
  EXPECT_FLOAT_EQ(boss->hitpoints(), 2'600'000.0f);
}

// The number of draws is part of the contract: one roll more or less shifts every later result of
// a seeded battle. An undodgeable hit therefore still draws its dodge roll, while a dodged one
// skips block and critical but not the attack roll.
TEST_F(BattlePawnDamageTest, RollsAreDrawnInOrderAndDecideTheFlags) {
  struct Case {
    const char* name;
    DamageType type;
    float accuracy;
    float criticalRate;
    int draws;
    DamageFlag flags;
  };
  // A critical rate of 2 makes a critical certain wherever it is permitted, and accuracy 0 makes a
  // dodge certain unless the type prevents it, so the flags don't depend on the seed.
  const Case cases[] = {
      {"fixed: the attack roll only", DamageType::Fixed, 0.0f, 2.0f, 1, DamageFlag::None},
      {"dodged: the dodge roll and the attack roll", DamageType::None, 0.0f, 2.0f, 2, DamageFlag::Dodged},
      {"hit: dodge, block, critical, attack", DamageType::Undodgeable, 0.0f, 2.0f, 4, DamageFlag::Critical},
      {"cannot crit still draws the critical roll", DamageType::Undodgeable | DamageType::CannotCrit, 0.0f, 2.0f, 4,
       DamageFlag::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mTarget->SetHPforcefully(1000, 1000);
    // A new listener per case, so the single damage it holds belongs to this case.
    const auto bus = BusListener::Listen();
    DataStructure::BattleDamageCalc calc = Calc(10.0f);
    calc.mType = c.type;
    calc.mAccuracy = c.accuracy;
    calc.mCriticalRate = c.criticalRate;
    // The rate is added to 1: a critical deals 10 * (1 + 1) = 20 before the faction factor.
    calc.mCriticalDamageRate = 1.0f;
    EXPECT_EQ(Draws([&] { mAttacker->DoDamage(calc); }), c.draws);
    ASSERT_EQ(bus->damages.size(), 1u);
    const DataStructure::BattleDamage& seen = bus->damages.front();
    EXPECT_EQ(seen.mDamageFlag, c.flags);
    const float factor = mAttacker->GetFactionCoefficient(mTarget->battleInfo().mID);
    const float expected = HasFlag(c.flags, DamageFlag::Dodged)     ? 0.0f
                           : HasFlag(c.flags, DamageFlag::Critical) ? 20.0f * factor
                                                                    : 10.0f * factor;
    EXPECT_FLOAT_EQ(seen.mNumberWithOverflow, expected);
  }
}

TEST_F(BattlePawnDamageTest, TheFactionFactorIsRememberedPerTargetWhateverTheDealingFaction) {
  const auto advantage = FactionTable::GetAdvantage(static_cast<int32_t>(mTarget->heroData()->mFaction));
  // With a rate of 0 both factions would answer 1, and the test could not tell a remembered answer
  // from a new one.
  if (!advantage || advantage->mDamageRate == 0.0f) GTEST_SKIP() << "no faction deals more to the target's";
  const float strong = 1.0f + advantage->mDamageRate;
  // A new unit, since the answers depend on which faction was asked about first and this one has
  // given none yet.
  BattlePawn* dealer = Make(Hero(104, {40101}), 4, 1, {-16, 0, -15});
  ASSERT_TRUE(dealer);
  const int32_t target = mTarget->battleInfo().mID;
  const int32_t other = mAttacker->battleInfo().mID;
  // The first answer for a target stays, whatever faction deals later.
  EXPECT_EQ(dealer->GetFactionCoefficientWithDamageFaction(target, advantage->mID), strong);
  // The reverse of the target's case: the neutral answer comes first here, so the stronger faction
  // asked about later still gets 1.
  EXPECT_EQ(dealer->GetFactionCoefficientWithDamageFaction(other, 0), 1.0f);
  EXPECT_EQ(dealer->GetFactionCoefficientWithDamageFaction(target, 0), strong);
  EXPECT_EQ(dealer->GetFactionCoefficientWithDamageFaction(other, advantage->mID), 1.0f);
  // Targets that no longer exist keep their answers too, and many targets fit.
  for (int32_t id = 100; id < 140; ++id) EXPECT_EQ(dealer->GetFactionCoefficientWithDamageFaction(id, 0), 1.0f);
  // Forty more targets have been asked about since, and the first answer has not been pushed out.
  EXPECT_EQ(dealer->GetFactionCoefficientWithDamageFaction(target, 0), strong);
  // Each unit remembers its own.
  BattlePawn* second = Make(Hero(104, {40101}), 5, 1, {-17, 0, -15});
  ASSERT_TRUE(second);
  // Same hero, but the first question comes with faction 0, so the answer is 1 and not the first
  // dealer's.
  EXPECT_EQ(second->GetFactionCoefficientWithDamageFaction(target, 0), 1.0f);
}

TEST_F(BattlePawnDamageTest, AFixedSeedGivesTheSameDamageLogTwice) {
  const auto run = [&] {
    const auto bus = BusListener::Listen();
    // All that one run could hand to the next is set back: hit points, seed and listener. The hit
    // points are far above what 20 hits of at most 50 * 1.5 can take before the faction factor, so
    // nobody dies midway.
    mTarget->SetHPforcefully(100000, 100000);
    mAttacker->SetHPforcefully(100000, 100000);
    MathU::SrandSeq(99);
    for (int i = 0; i < 20; ++i) {
      DataStructure::BattleDamageCalc calc = Calc(0.0f);
      // Even hits go from attacker to target and odd ones back, so both units' rolls come from the
      // one sequence.
      calc.mTarget = i % 2 ? mAttacker : mTarget;
      calc.mMinAttack = 5.0f;
      calc.mMaxAttack = 50.0f;
      calc.mAccuracy = 0.7f;
      calc.mCriticalRate = 0.3f;
      calc.mCriticalDamageRate = 0.5f;
      (i % 2 ? mTarget : mAttacker)->DoDamage(calc);
    }
    std::vector<std::string> log;
    for (const auto& damage : bus->damages) {
      log.push_back(std::to_string(damage.mNumber) + "/" + std::to_string(static_cast<int>(damage.mDamageFlag)));
    }
    return log;
  };
  SetCombat(0.5f, 0.1f, 0.0f);
  const std::vector<std::string> first = run();
  // Without this check two empty logs would count as equal.
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(run(), first);
}

// The first two cases work as a pair: rounding halves up would turn 2.5 into 3, and rounding them
// down would turn 3.5 into 3.
TEST_F(BattlePawnDamageTest, ApplyDamageRoundsHalvesToEvenAndAbsorbsShieldsBeforeBarriers) {
  struct Case {
    const char* name;
    float number;
    float hitpoints;
    bool cannotKill;
    std::vector<float> barriers;
    bool shield;
    // What ApplyDamage returns includes the absorbed part: 10 against a barrier of 3 answers 10,
    // though the hit points fall by just 7.
    float answer;
    float hitpointsAfter;
    std::vector<float> barriersAfter;
  };
  // Barriers are used in the order they were applied: 7 against 3 and 5 uses up the first and
  // takes 4 from the second, leaving 1. A shield goes before both and is spent by one hit of
  // whatever size.
  const Case cases[] = {
      {"2.5 takes 2", 2.5f, 100.0f, false, {}, false, 2.0f, 98.0f, {}},
      {"3.5 takes 4", 3.5f, 100.0f, false, {}, false, 4.0f, 96.0f, {}},
      {"cannot kill at 1 hit point", 5.0f, 1.0f, true, {}, false, 0.0f, 1.0f, {}},
      {"a shield takes the whole hit first", 7.0f, 100.0f, false, {5.0f}, true, 7.0f, 100.0f, {5.0f}},
      {"barriers oldest first", 7.0f, 100.0f, false, {3.0f, 5.0f}, false, 7.0f, 100.0f, {1.0f}},
      {"through the barriers", 10.0f, 100.0f, false, {3.0f}, false, 10.0f, 93.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattlePawn* unit = Make(Hero(102, {}), 50, 2, {10, 0, 10});
    ASSERT_TRUE(unit);
    if (c.shield) {
      ASSERT_TRUE(Apply(*unit, BattleEffectType::Shield, 0.0f));
    }
    for (float value : c.barriers) ASSERT_TRUE(Apply(*unit, BattleEffectType::Barrier, value));
    Steps(1);  // the effect pass lists them
    unit->SetHPforcefully(static_cast<int64_t>(c.hitpoints), 1000);
    // Starts as the opposite of what is expected, so the check fails unless ApplyDamage writes it.
    bool kill = true;
    bool barrier = false;
    EXPECT_FLOAT_EQ(unit->ApplyDamage(c.number, true, false, c.cannotKill, kill, barrier), c.answer);
    EXPECT_FALSE(kill);
    // Set whenever something absorbed part of the hit, even if the rest went through to the hit
    // points.
    EXPECT_EQ(barrier, c.shield || !c.barriers.empty());
    EXPECT_FLOAT_EQ(unit->hitpoints(), c.hitpointsAfter);
    std::vector<float> left;
    for (const auto* effect : unit->barrierEffects()) left.push_back(effect->mEffectData);
    // Read without another frame in between: a used-up barrier has to leave the list during the
    // hit itself.
    EXPECT_EQ(left, c.barriersAfter);
    EXPECT_TRUE(unit->shieldEffects().empty());
    // The spent shield is gone from the carried effects too, not just from the list.
    EXPECT_EQ(unit->GetFirstBattleEffectOfType(BattleEffectType::Shield), nullptr);
    EXPECT_EQ(unit->hasBarrier(), !c.barriersAfter.empty());
    unit->Despawn();
    // The next case makes its unit with id 50 again, so this one has to be gone first.
    Steps(1);
  }
}

// A barrier or shield protects from the moment it is applied: a hit later in the same
// frame, before the effect pass lists it, is absorbed, and the unit keeps its barrier.
TEST_F(BattlePawnDamageTest, ABarrierProtectsFromTheMomentItIsApplied) {
  struct Case {
    const char* name;
    std::vector<float> earlier;  // listed by an effect pass
    std::vector<float> now;      // applied in the frame of the hit
    bool shieldNow;
    float number;
    float hitpointsAfter;
    std::vector<float> barriersAfter;
  };
  const Case cases[] = {
      {"a barrier of this frame", {}, {50.0f}, false, 30.0f, 100.0f, {20.0f}},
      {"an older barrier first, then this frame's", {10.0f}, {50.0f}, false, 30.0f, 100.0f, {30.0f}},
      {"a shield of this frame", {}, {}, true, 30.0f, 100.0f, {}},
      {"through a barrier of this frame", {}, {5.0f}, false, 10.0f, 95.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattlePawn* unit = Make(Hero(102, {}), 50, 2, {10, 0, 10});
    ASSERT_TRUE(unit);
    for (float value : c.earlier) ASSERT_TRUE(Apply(*unit, BattleEffectType::Barrier, value));
    // Lists the earlier barriers; those applied below get no pass before the hit.
    Steps(1);
    unit->SetHPforcefully(100, 1000);
    if (c.shieldNow) {
      ASSERT_TRUE(Apply(*unit, BattleEffectType::Shield, 0.0f));
    }
    for (float value : c.now) ASSERT_TRUE(Apply(*unit, BattleEffectType::Barrier, value));
    DataStructure::BattleDamage deadly;
    // One short of hit points plus the case's number. With 30 that is 129, which a barrier of 50
    // cuts to a survivable 79; with 10 it is 109, and a barrier of 5 still leaves a deadly 104. A
    // shield is not counted, so that case is predicted as deadly.
    deadly.mNumber = 100.0f + c.number - 1.0f;
    // What the barriers hold counts against a deadly hit at once.
    EXPECT_EQ(unit->WillDieFrom(deadly), c.hitpointsAfter < 100.0f || c.shieldNow);
    bool kill = true;
    bool barrier = false;
    // The prediction above must not use up anything: the barrier of 50 still has to be whole here
    // to end at 20.
    EXPECT_FLOAT_EQ(unit->ApplyDamage(c.number, true, false, false, kill, barrier), c.number);
    EXPECT_TRUE(barrier);
    EXPECT_FLOAT_EQ(unit->hitpoints(), c.hitpointsAfter);
    const auto left = [&] {
      std::vector<float> values;
      for (const auto* effect : unit->barrierEffects()) values.push_back(effect->mEffectData);
      return values;
    };
    EXPECT_EQ(left(), c.barriersAfter);
    EXPECT_EQ(unit->hasBarrier(), !c.barriersAfter.empty());
    // The next effect pass lists the same barriers once.
    Steps(1);
    EXPECT_EQ(left(), c.barriersAfter);
    EXPECT_EQ(unit->hasBarrier(), !c.barriersAfter.empty());
    unit->Despawn();
    Steps(1);
  }
}

TEST_F(BattlePawnDamageTest, AnImmuneTargetTakesNothingAndFeedsNoLifeSteal) {
  ASSERT_TRUE(Apply(*mTarget, BattleEffectType::Invincible, 0.0f));
  ASSERT_TRUE(Apply(*mAttacker, BattleEffectType::Hemophagia, 1.0f));
  Steps(1);
  // Far below the maximum, so a heal from life steal would have room to show.
  mAttacker->SetHPforcefully(10, 1000);
  const float before = mTarget->hitpoints();
  DataStructure::BattleDamage damage;
  damage.mInstigator = mAttacker;
  damage.mTarget = mTarget;
  damage.mAbility = mAttacker->autoAttack();
  // Set beforehand to show that Immune replaces the other flags instead of joining them.
  damage.mDamageFlag = DamageFlag::Critical | DamageFlag::Blocked;
  damage.mNumber = 40.0f;
  BattlePawn::ProcessInstantDamage(damage);
  EXPECT_EQ(damage.mDamageFlag, DamageFlag::Immune);
  EXPECT_EQ(damage.mNumber, 0.0f);
  // The damage is changed in place: the number drops to 0, while this field keeps what the hit
  // would have dealt.
  EXPECT_EQ(damage.mNumberWithOverflow, 40.0f);
  EXPECT_EQ(mTarget->hitpoints(), before);
  EXPECT_EQ(mAttacker->hitpoints(), 10.0f);
  EXPECT_FALSE(mTarget->WillDieFrom(damage));

  // Without the immunity, the same hit heals the attacker by what it dealt.
  DataStructure::BattleDamage plain = damage;
  plain.mTarget = mAlly;  // a team-mate: no damage booked as dealt
  // The copy carries the outcome of the immune hit, so the flag and the number have to be set
  // again.
  plain.mDamageFlag = DamageFlag::None;
  plain.mNumber = 40.0f;
  mAlly->SetHPforcefully(1000, 1000);
  BattlePawn::ProcessInstantDamage(plain);
  // A life steal of 1.0 returns the whole hit: 10 + 40 = 50.
  EXPECT_EQ(mAttacker->hitpoints(), 50.0f);
  EXPECT_EQ(mAttacker->stats().mTotalSelfHeal, 40.0f);
  EXPECT_EQ(mAttacker->stats().mDamageDealt, 0.0f);
}

TEST_F(BattlePawnDamageTest, HooksRunInThePipelinesOrder) {
  DataStructure::BattleDamageCalc calc = Calc(10.0f);
  // The fixture's accuracy of 0 would otherwise make the hit a miss.
  calc.mType = DamageType::Undodgeable;
  mAttacker->DoDamage(calc);
  const std::vector<std::string> expected{
      "1 PreDealCalc", "2 PreTakeCalc", "1 PreDeal",   "2 PreTake",   "1 PostDeal",
      "2 PostTake",    "3 AllyDeal",    "2 EnemyDeal", "1 EnemyTake", "3 EnemyTake",
  };
  // Compares the whole trace, so an extra, missing or moved hook call fails.
  EXPECT_EQ(HookAbility::trace, expected);
}

TEST_F(BattlePawnDamageTest, HitsOnAMonsterRaiseItsAggroOnTheAttacker) {
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mPawnKind = 102;
  desc->mLevel = 10;
  desc->mModelScale = 1.0f;
  BattlePawn* monster = Make(Hero(102, {}), 9, 2, {-14, 0, -14}, desc);
  ASSERT_TRUE(monster);
  Steps(1);
  // Enough to survive both hits, so the aggro can be read after each.
  monster->SetHPforcefully(100000, 100000);
  DataStructure::BattleDamageCalc calc = Calc(100.0f);
  calc.mTarget = monster;
  calc.mType = DamageType::Undodgeable;
  mAttacker->DoDamage(calc);
  const float once = monster->GetAggroOnPawn(mAttacker->battleInfo().mID);
  EXPECT_GT(once, 0.0f);
  mAttacker->DoDamage(calc);
  // Aggro adds up: a second equal hit doubles it.
  EXPECT_FLOAT_EQ(monster->GetAggroOnPawn(mAttacker->battleInfo().mID), 2.0f * once);
  // A hero hit by a hero keeps no aggro of it.
  DataStructure::BattleDamageCalc onHero = Calc(100.0f);
  onHero.mType = DamageType::Undodgeable;
  mAttacker->DoDamage(onHero);
  EXPECT_EQ(mTarget->GetAggroOnPawn(mAttacker->battleInfo().mID), 0.0f);
}

TEST_F(BattlePawnDamageTest, AMultiLifeMonsterStepsThroughItsLivesAndThenDies) {
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mPawnKind = 102;
  desc->mLevel = 10;
  desc->mModelScale = 1.0f;
  // Three levels give three lives.
  desc->mMultiAttributeScaleLevels = {10, 20, 30};
  BattlePawn* monster = Make(Hero(102, {}), 9, 2, {-14, 0, -14}, desc);
  ASSERT_TRUE(monster && monster->multiLifeMonster());
  const auto bus = BusListener::Listen();
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    DataStructure::BattleDamage damage;
    damage.mInstigator = mAttacker;
    damage.mTarget = monster;
    // Far more than one life holds; the excess must not reach the next life, which starts full.
    damage.mNumber = 1.0e9f;
    // True for each life, so it means that the current life ends, not that the monster dies.
    ASSERT_TRUE(monster->WillDieFrom(damage));
    BattlePawn::ProcessInstantDamage(damage);
    EXPECT_EQ(monster->alive(), hit < 3);
    EXPECT_EQ(damage.mIsFinalBlow, hit == 3);
    // Counts from 0: the hits leave it at 1, 2 and again 2, as no fourth life follows.
    EXPECT_EQ(monster->CurLife(), std::min(hit, 2));
    if (hit < 3) {
      EXPECT_EQ(monster->hitpoints(), monster->attributes().mMaxHitpoints);
    }
  }
  // Three emptied lives make one death and one final blow.
  EXPECT_EQ(bus->deaths, 1);
  EXPECT_EQ(mAttacker->stats().mFinalBlows, 1);
  EXPECT_TRUE(HasFlag(bus->damages.back().mDamageFlag, DamageFlag::FinalBlowReplay));
}

TEST_F(BattlePawnDamageTest, DeathTellsEveryUnitAndReviveRestoresUnclampedHitpoints) {
  // Gives the unit something to lose, so the count of 0 after its death means the effects were
  // removed.
  ASSERT_TRUE(Apply(*mTarget, BattleEffectType::DefenseUp, 0.2f));
  Steps(1);
  HookAbility::trace.clear();
  mTarget->Kill();
  EXPECT_FALSE(mTarget->alive());
  EXPECT_EQ(mTarget->hitpoints(), 0.0f);
  EXPECT_EQ(mTarget->battleEffectCount(), 0u);
  EXPECT_EQ(mTarget->stats().mDeath, 1);
  // The dying unit's own hook comes first; for the other units it is checked only that they are
  // told, not in which order.
  EXPECT_EQ(HookAbility::trace.front(), "2 SelfDeath");
  EXPECT_NE(std::find(HookAbility::trace.begin(), HookAbility::trace.end(), "1 PawnDeath"), HookAbility::trace.end());
  EXPECT_NE(std::find(HookAbility::trace.begin(), HookAbility::trace.end(), "3 PawnDeath"), HookAbility::trace.end());
  mTarget->Kill();  // a second death changes nothing
  EXPECT_EQ(mTarget->stats().mDeath, 1);

  // A dead unit takes nothing but a revive; a living one refuses it.
  EXPECT_FALSE(Apply(*mTarget, BattleEffectType::DefenseUp, 0.2f));
  EXPECT_FALSE(Apply(*mAttacker, BattleEffectType::Revive, 10.0f));
  // Five times the maximum, to show that a revive gives its value without clamping it.
  const float above = mTarget->attributes().mMaxHitpoints * 5.0f;
  EXPECT_TRUE(Apply(*mTarget, BattleEffectType::Revive, above));
  EXPECT_TRUE(mTarget->alive());
  EXPECT_EQ(mTarget->hitpoints(), above);
}

TEST_F(BattlePawnDamageTest, TheDeathTriggerHidesTheModelOfAUnitThatStaysDead) {
  for (bool revived : {false, true}) {
    SCOPED_TRACE(revived);
    // Ids 20 and 21, as the first unit is not despawned before the second is made.
    BattlePawn* unit = Make(Hero(102, {}), 20 + static_cast<int32_t>(revived), 2, {5, 0, 5});
    ASSERT_TRUE(unit && unit->modelLayout() && unit->modelLayout()->animationEvents());
    unit->Kill();
    AnimationEventReceiver& events = *unit->modelLayout()->animationEvents();
    EXPECT_EQ(events.OnDeathTrigger.size(), 1u);
    events.DeathTrigger();
    EXPECT_EQ(events.OnDeathTrigger.size(), 0u);  // once per death
    // The revive falls between the trigger and the hiding, which comes later, and must keep the
    // model visible.
    if (revived) Apply(*unit, BattleEffectType::Revive, 50.0f);
    Steps(3);  // 0.1 s of game time passes
    EXPECT_EQ(unit->modelLayout()->visible(), revived);
  }
}

}  // namespace
