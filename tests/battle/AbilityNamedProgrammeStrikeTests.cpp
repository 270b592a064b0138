// Scenario rows of the timed programme, windowed reactive, strike and on-hit named
// passives, and the two ultras that read the programme passives' counts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PassiveScenarioFixture.h"
#include "battle/abilities/AbilityNamedStrikeOnHit.h"
#include "battle/abilities/AbilityNamedTimedProgramme.h"
#include "battle/abilities/AbilityNamedWindowedReactive.h"
#include "battle/ultras/AbilityUltraDarkCorrugation.h"
#include "battle/ultras/AbilityUltraShadowErupt.h"
#include "model/BattleStrategy.h"
#include "platform/Random.h"
#include "tables/BattleTargetPolicy.h"

namespace {

// Runs the table rows at the end as parameterised cases: a script gets the fixture with its owner,
// foe and passive, drives them with hits, effects and frames, then reads back the applied effects
// and dealt damage. Both records grow through a script, so later checks compare with a size noted
// earlier or state a running total. The generator and the battle state are global, which is why
// teardown matters as much as the script.
class NamedProgrammeScenario : public PassiveScenario {
 public:
  void TearDown() override {
    // Drops the scripted generator that DrawAlways may have installed; it is process-wide, so the
    // next row would otherwise draw from this row's fractions.
    Random::Install(nullptr);
    PassiveScenario::TearDown();
  }
};

// The fixture passes itself to the row's script. A fatal assertion inside a script ends that
// script only, and TearDown still runs.
TEST_P(NamedProgrammeScenario, Runs) { GetParam().script(*this); }

// ---- helpers

// The two sides clash and the battle enters combat.
void Fight(PassiveScenario& s) {
  BattleStatics::RegisterClash();
  // This frame already counts as combat time, so scripts that measure an interval from the clash
  // have one frame more than their own Frames calls add up to.
  s.Frames(1);
  // A fatal assertion returns from Fight alone; the calling script carries on after a failure
  // here.
  ASSERT_TRUE(BattleStatics::inCombat());
}

// Every later draw of the unseeded generator reads about `fraction`.
void DrawAlways(double fraction) { Random::Install(ScriptedRandom::FromFractions(std::vector<double>(64, fraction))); }

// Returns copies in the order of application, so the result can be indexed and kept while later
// frames add to the record. Callers call it again to see newer effects.
std::vector<DataStructure::BattleEffect> ProgrammeStrikeAppliedOf(PassiveScenario& s, BattleEffectType type) {
  std::vector<DataStructure::BattleEffect> out;
  for (const auto& effect : s.Applied()) {
    if (effect.mType == type) out.push_back(effect);
  }
  return out;
}

// Returns the first match as a borrowed pointer into the pawn's live effects, or nullptr. Look it
// up again after a frame, a removal or a revival instead of keeping it, as NurtureDarkness does.
const DataStructure::BattleEffect* CarriedOf(PassiveScenario& s, const BattlePawn& pawn, BattleEffectType type) {
  for (const auto* effect : s.Carried(pawn)) {
    if (effect->mType == type) return effect;
  }
  return nullptr;
}

// Searches the pawn's whole effect list, unlike CarriedOf, which goes through the fixture's
// Carried. SeeThrough depends on the difference: Carried holds just the barrier there, although an
// AttackUp was put on the owner as well.
bool HasEffect(const BattlePawn& pawn, BattleEffectType type) {
  for (const auto& effect : pawn.battleEffects()) {
    if (effect->mType == type) return true;
  }
  return false;
}

BattlePawn* Extra(PassiveScenario& s, int32_t id, int32_t team, const glm::vec3& at) {
  BattlePawn* pawn = s.Make(PassiveScenario::Hero(103, {}), id, team, at);
  // EXPECT is used because a function that returns a value cannot hold a fatal assertion. The
  // caller has to check the pointer itself before using it.
  EXPECT_NE(pawn, nullptr);
  // A large round pool lets the pawn outlive the small test hits, and makes ratios easy to read: 1
  // % of it is 1000.
  if (pawn) pawn->SetHPforcefully(100000, 100000);
  return pawn;
}

// Ultras bound to the owner, to read what they take from the owner's passives.
class ShadowEruptProbe : public AbilityUltraShadowErupt {
 public:
  using AbilityUltraShadowErupt::ConsumedAmulets;
};
class DarkCorrugationProbe : public AbilityUltraDarkCorrugation {
 public:
  using AbilityUltraDarkCorrugation::DarknessPoints;
};
// On the owner's first gear, bound to `pawn`.
template <class Probe>
std::unique_ptr<Probe> BoundTo(BattlePawn& pawn, const BattlePawn& gearOwner) {
  // The gear and the pawn are separate arguments so that an ultra can use the owner's gear yet
  // belong to another unit, as foeUltra does in NurtureDarkness. The gear owner needs at least one
  // gear, since front() of an empty list is undefined.
  auto probe = std::make_unique<Probe>();
  probe->Setup(gearOwner.listOfGears().front(), 0, &pawn);
  return probe;
}

// ---- timed programme

void AmuletWitch(PassiveScenario& s) {
  auto* witch = dynamic_cast<AbilityAmuletWitch*>(s.passive);
  ASSERT_NE(witch, nullptr);
  // Bound to the owner, so its count must follow the passive's consumedNum through spending and
  // revival.
  const auto ultra = BoundTo<ShadowEruptProbe>(*s.owner, *s.owner);
  s.Frames(200);  // time out of combat does not count
  EXPECT_EQ(witch->consumedNum(), 0);
  Fight(s);
  // The frame numbers fit 16 frames a second, so 5 s is 80 frames. With the frame inside Fight
  // this makes 78, and the next three make 81.
  s.Frames(77);  // under 5 s of combat
  EXPECT_EQ(witch->consumedNum(), 0);
  s.Frames(3);  // the red amulet (interval 2) first
  EXPECT_EQ(witch->consumedNum(), 1);
  ASSERT_EQ(s.Applied().size(), 1u);
  EXPECT_EQ(s.Applied()[0].mType, BattleEffectType::UltraChargeDecrease);
  EXPECT_EQ(s.Applied()[0].mTarget, s.foe);
  EXPECT_FLOAT_EQ(s.Applied()[0].mInputValue, 15.0f);
  // 81 + 81 = 162 frames, just past the 160 that make 10 s. The order here follows the intervals:
  // 5 s before 10 s, whatever the amulet's number.
  s.Frames(81);  // past 10 s: the blue one
  EXPECT_EQ(witch->consumedNum(), 2);
  ASSERT_EQ(ProgrammeStrikeAppliedOf(s, BattleEffectType::UltraCharge).size(), 1u);
  EXPECT_EQ(ProgrammeStrikeAppliedOf(s, BattleEffectType::UltraCharge)[0].mTarget, s.owner);
  EXPECT_FLOAT_EQ(ProgrammeStrikeAppliedOf(s, BattleEffectType::UltraCharge)[0].mInputValue, 20.0f);
  EXPECT_EQ(ultra->ConsumedAmulets(), 2);
  // 462 frames so far, short of the 480 that make 30 s; the next 30 bring it to 492.
  s.Frames(300);  // under 30 s
  EXPECT_EQ(witch->consumedNum(), 2);
  EXPECT_EQ(CarriedOf(s, *s.owner, BattleEffectType::AttackUp), nullptr);
  s.Frames(30);  // the gold one, held for good
  EXPECT_EQ(witch->consumedNum(), 3);
  const auto* gold = CarriedOf(s, *s.owner, BattleEffectType::AttackUp);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->mSpan, BattleEffectSpan::ControlledByScript);
  EXPECT_FALSE(gold->mCanBePurgedOrExpelled);
  EXPECT_FLOAT_EQ(gold->mInputValue, 0.3f);
  EXPECT_EQ(ultra->ConsumedAmulets(), 3);
  s.Frames(400);
  EXPECT_EQ(s.Applied().size(), 3u);  // each amulet once
  // A revival gives all three back; one long frame spends them in the order 1, 2, 3.
  s.owner->Kill();
  s.Revive(*s.owner, 1000);
  EXPECT_EQ(witch->consumedNum(), 0);
  EXPECT_EQ(ultra->ConsumedAmulets(), 0);
  Fight(s);
  // The record still holds the three effects from before the death, so the new ones are read from
  // this index on.
  const std::size_t before = s.Applied().size();
  // Ticks the passive directly, so one step passes 5, 10 and 30 s together. That is the only way
  // to see the order within a single tick, which goes by amulet number and not by interval.
  s.passive->Tick(100.0f);
  EXPECT_EQ(witch->consumedNum(), 3);
  const auto applied = s.Applied();
  ASSERT_EQ(applied.size(), before + 3);
  EXPECT_EQ(applied[before].mType, BattleEffectType::UltraCharge);
  EXPECT_EQ(applied[before + 1].mType, BattleEffectType::UltraChargeDecrease);
  EXPECT_EQ(applied[before + 2].mType, BattleEffectType::AttackUp);
}

void ExperimentStart(PassiveScenario& s) {
  BattlePawn* ally = Extra(s, 3, 1, {-16, 0, -15});
  ASSERT_NE(ally, nullptr);
  // Half health for both allies; the heal checked below is 1000, so the 1 % is taken of the
  // maximum and not of the current 50000, which would give 500.
  s.owner->SetHPforcefully(50000, 100000);
  ally->SetHPforcefully(50000, 100000);
  s.passive->Tick(5.0f);  // out of combat: nothing
  EXPECT_TRUE(s.Applied().empty());
  Fight(s);
  struct Case {
    double draw;
    BattleEffectType type;
    float value;
  };
  // The draw picks one of three outcomes: 0.1 gives attack, 0.5 defence and, further down, 0.9 the
  // heal series. The values lie well inside their ranges, because the scripted draws are only
  // approximate.
  for (const Case& c : {Case{0.1, BattleEffectType::AttackUp, 0.1f}, Case{0.5, BattleEffectType::DefenseUp, 0.2f}}) {
    DrawAlways(c.draw);
    const std::size_t before = s.Applied().size();
    // One whole interval in a single step, so exactly one programme is drawn and its buff goes to
    // two units.
    s.passive->Tick(2.0f);
    const auto applied = s.Applied();
    ASSERT_EQ(applied.size(), before + 2);  // the owner and its ally
    for (std::size_t i = before; i < applied.size(); ++i) {
      EXPECT_EQ(applied[i].mType, c.type);
      EXPECT_EQ(applied[i].mSpan, BattleEffectSpan::Timed);
      EXPECT_FLOAT_EQ(applied[i].mDuration, 5.0f);
      EXPECT_TRUE(applied[i].mCanBePurgedOrExpelled);
      EXPECT_FLOAT_EQ(applied[i].mInputValue, c.value);
    }
  }
  auto heals = [&] { return ProgrammeStrikeAppliedOf(s, BattleEffectType::Heal).size(); };
  DrawAlways(0.9);
  s.passive->Tick(2.0f);
  // The heal series runs in TickEvenWhenDead and not in Tick, so both must be called by hand. A
  // step of zero seconds shows that the first round needs no waiting.
  s.passive->TickEvenWhenDead(0.0f);  // the first heal comes at once
  EXPECT_EQ(heals(), 2u);
  const auto first = ProgrammeStrikeAppliedOf(s, BattleEffectType::Heal).front();
  EXPECT_FLOAT_EQ(first.mInputValue, 1000.0f);  // 1 % of 100000
  EXPECT_FALSE(first.mCritical);
  // Four more rounds on two units: 2 + 4 x 2 = 10 heals. The series is only half done here, which
  // the restart below relies on.
  for (int i = 0; i < 4; ++i) s.passive->TickEvenWhenDead(1.0f);
  EXPECT_EQ(heals(), 10u);
  // A second draw of the series starts it over: ten more, the first at once.
  s.passive->Tick(2.0f);
  s.passive->TickEvenWhenDead(0.0f);
  EXPECT_EQ(heals(), 12u);
  // The series goes on after the owner's death, on the living ally.
  s.owner->Kill();
  // Nine rounds with one living target: 12 + 9 = 21. With the first round, that completes the ten
  // of the restarted series.
  for (int i = 0; i < 9; ++i) s.passive->TickEvenWhenDead(1.0f);
  EXPECT_EQ(heals(), 21u);
  EXPECT_EQ(ProgrammeStrikeAppliedOf(s, BattleEffectType::Heal).back().mTarget, ally);
  // Further seconds add nothing. Had the five rounds left from the first series been kept, heals
  // would still arrive here.
  for (int i = 0; i < 3; ++i) s.passive->TickEvenWhenDead(1.0f);
  EXPECT_EQ(heals(), 21u);
}

void HitOfDestiny(PassiveScenario& s) {
  DataStructure::BattleStrategy& strategy = s.owner->teamStrategy();
  // The first slot starts as something other than Class, so the check after Init proves that it
  // was written. The other slots hold distinct values to show that they and their data stay as
  // they were.
  strategy.mPolicies = {static_cast<int16_t>(BattleTargetPolicy::Class) - 1, 2, 3};
  strategy.mPolicyData = {5, 6, 7};
  // Init is called again because the strategy was changed after the fixture had set the passive
  // up.
  s.passive->Init();
  EXPECT_EQ(strategy.mPolicies[0], static_cast<int16_t>(BattleTargetPolicy::Class));
  EXPECT_EQ(strategy.mPolicyData[0], 3);
  EXPECT_EQ(strategy.mPolicies[1], 2);
  EXPECT_EQ(strategy.mPolicies[2], 3);
  EXPECT_EQ(strategy.mPolicyData[1], 6);
  EXPECT_EQ(strategy.mPolicyData[2], 7);
}

void NurtureDarkness(PassiveScenario& s) {
  auto* darkness = dynamic_cast<AbilityNurtureDarkness*>(s.passive);
  ASSERT_NE(darkness, nullptr);
  const auto ultra = BoundTo<DarkCorrugationProbe>(*s.owner, *s.owner);
  // Same gear as the owner's ultra but bound to the foe, so the passive must tell the two apart by
  // the pawn and not by the gear.
  const auto foeUltra = BoundTo<DarkCorrugationProbe>(*s.foe, *s.owner);
  const auto* atk = CarriedOf(s, *s.owner, BattleEffectType::AttackUp);
  const auto* def = CarriedOf(s, *s.owner, BattleEffectType::DefenseUp);
  // Both buffs exist from the start at strength zero. They are then adjusted in place by script,
  // which is why they have no timer and cannot be purged.
  ASSERT_TRUE(atk && def);
  EXPECT_FLOAT_EQ(atk->mInputValue, 0.0f);
  EXPECT_FALSE(atk->mCanBePurgedOrExpelled);
  EXPECT_EQ(atk->mSpan, BattleEffectSpan::ControlledByScript);
  // "dark_point" 1.9 adds 1 per ultra heard.
  BattleAbility& foreign = *foeUltra;
  s.passive->OnUltraTriggerOthers(foreign);
  s.passive->OnUltraTriggerOthers(foreign);
  // Two ultras heard give 2 and not 3: 1.9 is cut to 1 for each call, not summed to 3.8 first.
  EXPECT_EQ(darkness->darkPoints(), 2);
  // Another unit's death adds 2; the owner's completion of a foreign ultra clears nothing.
  BattlePawn* victim = Extra(s, 3, 2, {-12, 0, -15});
  ASSERT_NE(victim, nullptr);
  (void)s.Hit(*s.owner, *victim, 1e7f);
  ASSERT_FALSE(victim->alive());
  EXPECT_EQ(darkness->deathPoints(), 2);
  s.passive->OnUltraTriggerComplete(foreign);
  EXPECT_EQ(darkness->darkPoints(), 2);
  // The ultra reads the sum of both counters: 2 dark + 2 death = 4.
  EXPECT_FLOAT_EQ(ultra->DarknessPoints(), 4.0f);
  // The counters change at once, but the buffs take their new strength on a tick: 2 x 0.1 = 0.2
  // attack and 2 x 0.05 = 0.1 defence.
  s.Frames(1);
  EXPECT_FLOAT_EQ(CarriedOf(s, *s.owner, BattleEffectType::AttackUp)->mInputValue, 0.2f);
  EXPECT_FLOAT_EQ(CarriedOf(s, *s.owner, BattleEffectType::DefenseUp)->mInputValue, 0.1f);
  // The owner's own ultra completing clears the dark points only.
  s.passive->OnUltraTriggerComplete(*ultra);
  EXPECT_EQ(darkness->darkPoints(), 0);
  EXPECT_EQ(darkness->deathPoints(), 2);
  s.Frames(1);
  EXPECT_FLOAT_EQ(CarriedOf(s, *s.owner, BattleEffectType::AttackUp)->mInputValue, 0.0f);
  // A revival starts from nothing with fresh buffs.
  s.owner->Kill();
  s.Revive(*s.owner, 1000);
  EXPECT_EQ(darkness->deathPoints(), 0);
  // Exactly two, so the buffs from before the death have not piled up beside the new pair.
  EXPECT_EQ(s.Carried(*s.owner).size(), 2u);
}

// ---- windowed reactive

void CoveringFire(PassiveScenario& s) {
  BattlePawn* ally = Extra(s, 3, 1, {-16, 0, -15});
  ASSERT_NE(ally, nullptr);
  s.Frames(1);
  Fight(s);
  auto charges = [&] { return ProgrammeStrikeAppliedOf(s, BattleEffectType::UltraCharge).size(); };
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());  // the owner's own
  EXPECT_EQ(charges(), 0u);
  // Built by hand because the type must be set to Insignificant before processing; such a hit from
  // an ally earns no charge.
  DataStructure::BattleDamage minor = PassiveScenario::Damage(*ally, *s.foe, 10.0f);
  minor.mType = DamageType::Insignificant;
  (void)PassiveScenario::Process(minor);
  EXPECT_EQ(charges(), 0u);
  (void)s.Hit(*ally, *s.foe, 0.0f, DamageFlag::Dodged);  // a dodged hit qualifies
  (void)s.Hit(*ally, *s.foe, 10.0f);
  (void)s.Hit(*ally, *s.foe, 10.0f);  // the window is full
  // Three ally hits, the dodged one included, but "times" 2 caps the window at two charges.
  ASSERT_EQ(charges(), 2u);
  EXPECT_FLOAT_EQ(ProgrammeStrikeAppliedOf(s, BattleEffectType::UltraCharge)[0].mInputValue, 5.0f);
  EXPECT_EQ(ProgrammeStrikeAppliedOf(s, BattleEffectType::UltraCharge)[0].mTarget, s.owner);
  EXPECT_EQ(s.passive->triggerCount(), 2);
  EXPECT_EQ(s.passive->target(), s.foe);
  // With the frame in Fight this makes 79 of the 80 frames in 5 s, so the hit that follows still
  // meets a full window. Three more frames open a new one.
  s.Frames(78);  // under 5 s of combat
  (void)s.Hit(*ally, *s.foe, 10.0f);
  EXPECT_EQ(charges(), 2u);
  s.Frames(3);
  (void)s.Hit(*ally, *s.foe, 10.0f);
  EXPECT_EQ(charges(), 3u);
  // Death releases every projectile in flight.
  s.owner->Kill();
  s.passive->Release();
  EXPECT_EQ(dynamic_cast<AbilityCoveringFire*>(s.passive)->inFlight(), 0u);
}

void CuttingEdge(PassiveScenario& s) {
  BattlePawn* weak = Extra(s, 3, 2, {-13, 0, -14});
  ASSERT_NE(weak, nullptr);
  // One hit point makes this pawn the clear choice for the counter strike, although the foe is the
  // attacker.
  weak->SetHPforcefully(1, 100000);
  s.Frames(1);
  Fight(s);
  const float hp = s.owner->hitpoints();
  // A foe's hit of another ability passes.
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  EXPECT_FLOAT_EQ(s.owner->hitpoints(), hp - 10.0f);
  // An auto attack through the whole damage pipeline is parried.
  const auto autoAttack = [&] {
    // Goes through DoDamage instead of the fixture's Hit, since the parry is tested on the
    // complete calculation. Equal minimum and maximum attack leave no spread, and an accuracy of 1
    // keeps a miss from passing for a parry.
    DataStructure::BattleDamageCalc calc;
    calc.mTarget = s.owner;
    calc.mAbility = s.owner->autoAttack();  // an auto ability
    calc.mMinAttack = calc.mMaxAttack = 500.0f;
    calc.mAccuracy = 1.0f;
    calc.mSkillMultiplier = 1.0f;
    calc.mTargetBlockRateReduction = 1.0f;
    s.foe->DoDamage(calc);
  };
  autoAttack();
  // Only the earlier 10 points are gone, so the parry took away the whole 500 attack and did not
  // merely reduce it.
  EXPECT_FLOAT_EQ(s.owner->hitpoints(), hp - 10.0f);
  ASSERT_EQ(s.Dealt().size(), 1u);
  EXPECT_EQ(s.Dealt()[0].mTarget, weak);  // the one with the fewest hit points
  EXPECT_TRUE(HasFlag(s.Dealt()[0].mType, DamageType::Insignificant));
  const auto* speed = CarriedOf(s, *s.owner, BattleEffectType::AutoAttackSpeedUp);
  ASSERT_NE(speed, nullptr);
  EXPECT_FLOAT_EQ(speed->mInputValue, 0.2f);
  EXPECT_FLOAT_EQ(speed->mDuration, 3.0f);
  EXPECT_EQ(s.owner->enemies().front(), weak);  // the list itself is sorted
  // "times" 1: the next auto attack within the window lands.
  autoAttack();
  EXPECT_LT(s.owner->hitpoints(), hp - 10.0f);
  // No second counter strike: the 8 s window has had its single parry, and no frames have run
  // since.
  EXPECT_EQ(s.Dealt().size(), 1u);
  // A dodged strike of the passive gives no speed.
  s.owner->DeleteBattleEffect(CarriedOf(s, *s.owner, BattleEffectType::AutoAttackSpeedUp));
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, s.passive);
  // The earlier buff was deleted first; otherwise this lookup would find it and could not show
  // that the dodge gave nothing new.
  EXPECT_EQ(CarriedOf(s, *s.owner, BattleEffectType::AutoAttackSpeedUp), nullptr);
}

void SeeThrough(PassiveScenario& s) {
  Fight(s);
  // Uses an applier of its own, while the case before it goes through the shared one. Cancelling
  // must work for both, even though the passive may be changing the very object that the caller
  // passed in.
  const auto debuff = [&] {
    DataStructure::BattleEffectApplier ap = PassiveScenario::Applier(*s.owner, BattleEffectType::DefenseDown, 0.2f,
                                                                     BattleEffectSpan::ControlledByScript, true, s.foe);
    (void)s.owner->ApplyBattleEffect(ap, false, false);
  };
  // A buff passes and does not count.
  DataStructure::BattleEffectApplier buff =
      PassiveScenario::Applier(*s.owner, BattleEffectType::AttackUp, 0.2f, BattleEffectSpan::ControlledByScript);
  (void)s.owner->ApplyBattleEffect(buff, false, false);
  EXPECT_TRUE(HasEffect(*s.owner, BattleEffectType::AttackUp));
  // A debuff on the shared applier becomes nothing: one barrier, no second.
  DataStructure::BattleEffectApplier& shared = BattleStatics::reusableBattleEffectApplier();
  shared = PassiveScenario::Applier(*s.owner, BattleEffectType::DefenseDown, 0.2f, BattleEffectSpan::ControlledByScript,
                                    true, s.foe);
  (void)s.owner->ApplyBattleEffect(shared, false, false);
  EXPECT_FALSE(HasEffect(*s.owner, BattleEffectType::DefenseDown));
  // One effect and not two: the barrier is itself a battle effect, and granting it while the
  // shared applier is in use must not set off a second one.
  ASSERT_EQ(s.Carried(*s.owner).size(), 1u);
  const auto* barrier = s.Carried(*s.owner).front();
  EXPECT_EQ(barrier->mType, BattleEffectType::Barrier);
  EXPECT_EQ(barrier->mSpan, BattleEffectSpan::Timed);
  debuff();  // the second of "times" 2
  EXPECT_FALSE(HasEffect(*s.owner, BattleEffectType::DefenseDown));
  debuff();  // the window is full
  EXPECT_TRUE(HasEffect(*s.owner, BattleEffectType::DefenseDown));
  // A debuff of a CrazyChain ultra is never cancelled.
  s.Frames(161);  // the window closes
  // The applier further down names the passive as its source, so changing the type in the
  // passive's own table entry makes the debuff look like one from CrazyChain. The window had to
  // close first, since in a full window any debuff gets through and the check would prove nothing.
  auto table = AbilityTable::Get(PassiveScenario::kPassiveGear);
  const BattleAbilityType kept = table->mType;
  table->mType = BattleAbilityType::CrazyChain;
  DataStructure::BattleEffectApplier chain = PassiveScenario::Applier(
      *s.owner, BattleEffectType::AccuracyDown, 0.2f, BattleEffectSpan::ControlledByScript, true, s.foe, s.passive);
  (void)s.owner->ApplyBattleEffect(chain, false, false);
  // The entry is reached through a static lookup and outlives this row, so the type must be put
  // back. Keep fatal assertions out of the lines between the change and this one: they would
  // return early and skip it.
  table->mType = kept;
  EXPECT_TRUE(HasEffect(*s.owner, BattleEffectType::AccuracyDown));
}

void HarvestSoul(PassiveScenario& s) {
  s.owner->SetHPforcefully(50000, 100000);
  BattlePawn* ally = Extra(s, 3, 1, {-16, 0, -15});
  ASSERT_NE(ally, nullptr);
  // The shared applier holds a sure critical from its previous use.
  BattleStatics::reusableBattleEffectApplier().mCriticalRate = 1.0f;
  BattleStatics::reusableBattleEffectApplier().mCriticalIncreaseRate = 1.0f;
  (void)s.Apply(*s.foe, BattleEffectType::DefenseDown, 0.1f, BattleEffectSpan::ControlledByScript, true, ally);
  EXPECT_TRUE(s.Applied().empty());
  // Two frames are 0.125 s, enough for the delay of 0.1 s; a single frame of 0.0625 s would not
  // be.
  s.Frames(2);  // 0.1 s later
  const auto charges = ProgrammeStrikeAppliedOf(s, BattleEffectType::UltraCharge);
  const auto heals = ProgrammeStrikeAppliedOf(s, BattleEffectType::Heal);
  ASSERT_EQ(charges.size(), 1u);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_FLOAT_EQ(charges[0].mInputValue, 10.0f);
  // 0.01 x 100000 = 1000, taken from the maximum. The heal must also clear the critical rate left
  // on the shared applier, which the next check shows.
  EXPECT_FLOAT_EQ(heals[0].mInputValue, 1000.0f);
  EXPECT_FALSE(heals[0].mCritical);
  // On cooldown: a debuff on the owner a second later gives nothing.
  s.Frames(16);
  (void)s.Apply(*s.owner, BattleEffectType::DefenseDown, 0.1f, BattleEffectSpan::ControlledByScript, true, s.foe);
  s.Frames(4);
  // One harvest makes two effects, a charge and a heal, so the total goes up in twos: 2, then 4.
  EXPECT_EQ(s.Applied().size(), 2u);
  // 2 + 16 + 4 + 60 = 82 frames since the first harvest, past the 64 that make 4 s.
  s.Frames(60);  // past 4 s: the next debuff anywhere harvests again
  (void)s.Apply(*s.owner, BattleEffectType::AccuracyDown, 0.1f, BattleEffectSpan::ControlledByScript, true, s.foe);
  s.Frames(2);
  EXPECT_EQ(s.Applied().size(), 4u);
  // A harvest due after the owner's death does nothing.
  s.Frames(80);
  (void)s.Apply(*ally, BattleEffectType::DefenseDown, 0.1f, BattleEffectSpan::ControlledByScript, true, s.foe);
  s.owner->Kill();
  s.Frames(4);
  // The cooldown had run out by then, as 82 frames had passed since the last harvest, so the
  // owner's death alone explains the unchanged total.
  EXPECT_EQ(s.Applied().size(), 4u);
}

// ---- strike and on-hit

void PunishLight(PassiveScenario& s) {
  // 2 s are 32 frames, but the clock is compared before the frame's time is added and must be
  // above 2. At the 33rd tick it stands at exactly 2.0, at the 34th at 2.0625, and the strike
  // falls.
  s.Frames(33);  // the clock has reached 2 s but not exceeded it before a frame's time
  EXPECT_TRUE(s.Dealt().empty());
  s.Frames(1);
  ASSERT_EQ(s.Dealt().size(), 1u);
  EXPECT_EQ(s.Dealt()[0].mTarget, s.foe);
  EXPECT_TRUE(HasFlag(s.Dealt()[0].mType, DamageType::IgnoreArmor));
  EXPECT_FALSE(s.Dealt()[0].mContactDamage);
  struct Case {
    float distance;
    bool struck;
  };
  // The range is open at its end: a foe at exactly 6 is spared and one at 5.99 is struck.
  for (const Case& c : {Case{6.0f, false}, Case{5.99f, true}}) {
    ASSERT_TRUE(PassiveScenario::Place(*s.foe, {-15.0f + c.distance, 0, -15}));
    const std::size_t before = s.Dealt().size();
    s.Frames(34);
    EXPECT_EQ(s.Dealt().size(), before + (c.struck ? 1u : 0u)) << c.distance;
  }
  // Dead, the clock stops until the revival.
  s.owner->Kill();
  const std::size_t before = s.Dealt().size();
  // Two ticks are needed for a meaningful check. Because the clock is compared before time is
  // added, one long tick would only load it, even for a living owner; the second would strike.
  s.passive->Tick(10.0f);
  s.passive->Tick(10.0f);
  EXPECT_EQ(s.Dealt().size(), before);
}

void SparksShield(PassiveScenario& s) {
  DataStructure::BattleDamage ranged = PassiveScenario::Damage(*s.foe, *s.owner, 10.0f);
  // A hit without contact must not even draw. Counting draws matters because an extra one would
  // shift the results of all later draws in a seeded battle.
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)PassiveScenario::Process(ranged); }), 0);
  EXPECT_EQ(s.Carried(*s.foe).size(), 0u);
  DataStructure::BattleDamage contact = PassiveScenario::Damage(*s.foe, *s.owner, 10.0f);
  contact.mContactDamage = true;
  (void)PassiveScenario::Process(contact);
  const auto* burn = CarriedOf(s, *s.foe, BattleEffectType::Burn);
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->mSpan, BattleEffectSpan::Timed);
  EXPECT_FLOAT_EQ(burn->mDuration, 3.0f);
  EXPECT_TRUE(burn->mCanBePurgedOrExpelled);
  // The draw is made even when the attacker is already dead.
  BattlePawn* ghost = Extra(s, 3, 2, {-14, 0, -14});
  ASSERT_NE(ghost, nullptr);
  ghost->Kill();
  DataStructure::BattleDamage late = PassiveScenario::Damage(*ghost, *s.owner, 10.0f);
  late.mContactDamage = true;
  EXPECT_EQ(PassiveScenario::DrawsOf([&] { (void)PassiveScenario::Process(late); }), 1);
  // The draw for a dead attacker is made and then has no effect.
  EXPECT_TRUE(s.Carried(*ghost).empty());
}

void StrongWind(PassiveScenario& s) {
  (void)s.Hit(*s.owner, *s.foe, 10.0f);  // not an auto attack
  EXPECT_TRUE(s.Applied().empty());
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, s.owner->autoAttack());
  const auto* atk = CarriedOf(s, *s.owner, BattleEffectType::AttackUp);
  const auto* res = CarriedOf(s, *s.owner, BattleEffectType::ResistanceUp);
  // A dodged auto attack is enough for both buffs: the trigger is the attack itself, not the
  // damage.
  ASSERT_TRUE(atk && res);
  EXPECT_FLOAT_EQ(atk->mInputValue, 0.3f);
  EXPECT_FLOAT_EQ(res->mInputValue, 0.4f);
  EXPECT_FLOAT_EQ(atk->mDuration, 3.0f);
  EXPECT_EQ(res->mSpan, BattleEffectSpan::Timed);
  EXPECT_TRUE(res->mCanBePurgedOrExpelled);
}

void Wither(PassiveScenario& s) {
  std::vector<BattlePawn*> enemies = {s.foe};
  enemies.push_back(Extra(s, 3, 2, {-13, 0, -14}));
  enemies.push_back(Extra(s, 4, 2, {-13, 0, -16}));
  s.Frames(1);
  // Also confirms that both added pawns were created and are listed as enemies before the first
  // strike.
  ASSERT_EQ(s.owner->enemies().size(), 3u);
  struct Case {
    int living;
    std::size_t drained;
  };
  for (const Case& c : {Case{3, 2}, Case{2, 2}, Case{1, 1}}) {
    // Kills from the back of the list, index 2 and then 1, so the foe at index 0 stays alive to be
    // struck in all three cases.
    if (c.living < 3) enemies[static_cast<std::size_t>(c.living)]->Kill();
    const std::size_t before = s.Applied().size();
    (void)s.Strike(*s.owner, *s.foe, 1.0f);
    const auto applied = s.Applied();
    // Up to two living enemies are drained: 3 living give 2, 2 give 2 and 1 gives 1, without a
    // second drain on the same unit to fill the number.
    ASSERT_EQ(applied.size() - before, c.drained) << c.living;
    for (std::size_t i = before; i < applied.size(); ++i) {
      EXPECT_EQ(applied[i].mType, BattleEffectType::UltraChargeDecrease);
      EXPECT_TRUE(applied[i].mTarget->alive());
      EXPECT_FLOAT_EQ(applied[i].mInputValue, 12.0f);
    }
    if (c.drained == 2) {
      EXPECT_NE(applied[before].mTarget, applied[before + 1].mTarget);
    }
  }
}

void ClawSwipe(PassiveScenario& s) {
  auto* claw = dynamic_cast<AbilityClawSwipe*>(s.passive);
  ASSERT_NE(claw, nullptr);
  // Baseline measured before the empowerment, with the same strength as the later strikes, so
  // defence and other factors cancel out in the comparison.
  const float plain = s.Strike(*s.owner, *s.foe, 100.0f);
  ASSERT_GT(plain, 0.0f);
  s.Frames(159);
  EXPECT_FALSE(claw->empowered());
  s.Frames(1);  // 10 s
  ASSERT_TRUE(claw->empowered());
  // ex_atk_ratio 0.5 is added to the normal damage: 1 + 0.5 = 1.5 times the baseline.
  EXPECT_FLOAT_EQ(s.Strike(*s.owner, *s.foe, 100.0f), 1.5f * plain);
  const auto* burn = CarriedOf(s, *s.foe, BattleEffectType::Burn);
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->mSpan, BattleEffectSpan::Timed);
  EXPECT_FLOAT_EQ(burn->mDuration, 4.0f);  // as long as the empowerment
  // Another ability's hit is not raised.
  EXPECT_FLOAT_EQ(s.Strike(*s.owner, *s.foe, 100.0f, nullptr), plain);
  // 66 frames, just past the 64 that make 4 s.
  s.Frames(66);
  EXPECT_FALSE(claw->empowered());  // ended after 4 s
  // 66 + 96 = 162 frames since the empowerment began, past the 160 of the interval. Counted from
  // its end, the next would need 64 + 160 = 224.
  s.Frames(96);
  EXPECT_TRUE(claw->empowered());  // again 10 s after the last began
}

void BurningFist(PassiveScenario& s) {
  BattlePawn* second = Extra(s, 3, 2, {-13, 0, -14});
  ASSERT_NE(second, nullptr);
  s.Frames(1);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, s.owner->autoAttack());
  (void)s.Hit(*s.owner, *s.foe, 10.0f);  // not an auto attack
  // Two auto attacks counted so far, the dodged one among them. The plain hit does not count, or
  // it would have been the third.
  EXPECT_TRUE(s.Dealt().empty());
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Immune, s.owner->autoAttack());  // the third
  // "interval_times" 3.7 is cut to 3, so the third auto attack sets it off, even against an immune
  // target. Both enemies are struck, giving two hits.
  ASSERT_EQ(s.Dealt().size(), 2u);
  for (const auto& hit : s.Dealt()) EXPECT_TRUE(hit.mContactDamage);
  for (BattlePawn* enemy : {s.foe, second}) {
    const auto* slow = CarriedOf(s, *enemy, BattleEffectType::AutoAttackSpeedDown);
    const auto* move = CarriedOf(s, *enemy, BattleEffectType::MovementSpeedDown);
    ASSERT_TRUE(slow && move);
    EXPECT_FLOAT_EQ(slow->mInputValue, 0.2f);
    EXPECT_FLOAT_EQ(move->mInputValue, 0.3f);
    EXPECT_FLOAT_EQ(move->mDuration, 2.0f);
  }
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  // The count starts over after a burst, so two more auto attacks are not enough; the third takes
  // the total to 4.
  EXPECT_EQ(s.Dealt().size(), 2u);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  EXPECT_EQ(s.Dealt().size(), 4u);
}

void ChainLightning(PassiveScenario& s) {
  ASSERT_FALSE(BattleStatics::inCombat());  // the clock runs between fights too
  s.Frames(15);
  EXPECT_TRUE(s.Dealt().empty());
  // The strike falls on the 16th frame, as soon as the clock reaches 1 s. PunishLight differs: it
  // has to exceed its interval and comes two frames later.
  s.Frames(1);
  ASSERT_EQ(s.Dealt().size(), 1u);
  EXPECT_EQ(s.Dealt()[0].mTarget, s.foe);
  EXPECT_TRUE(s.Dealt()[0].mContactDamage);
  s.Frames(16);
  EXPECT_EQ(s.Dealt().size(), 2u);
  s.owner->Kill();
  // 48 frames are three intervals, which would have added three strikes for a living owner.
  s.Frames(48);
  EXPECT_EQ(s.Dealt().size(), 2u);
}

// A row holds the case name, the passive, an effect type, its parameters as lines of key and
// value, and the script. The scripts' expected numbers come from these parameters, so change both
// together. 1.9 and 3.7 are fractional on purpose: they show that counts are cut, not rounded.
const PassiveRow kProgrammeStrikeRows[] = {
    {"AmuletWitch", BattleAbilityType::AmuletWitch, BattleEffectType::Nothing,
     "interval1 10\ninterval2 5\ninterval3 30\ncharge_up_teammates 20\ncharge_down_enemy 15\natk_up_ratio 0.3\n",
     AmuletWitch},
    {"ExperimentStart", BattleAbilityType::ExperimentStart, BattleEffectType::Nothing,
     "interval 2\nduration 5\natk_up_ratio 0.1\ndef_up_ratio 0.2\nhot_ratio 0.01\n", ExperimentStart},
    {"HitOfDestiny", BattleAbilityType::HitOfDestiny, BattleEffectType::Nothing, "", HitOfDestiny},
    {"NurtureDarkness", BattleAbilityType::NurtureDarkness, BattleEffectType::Nothing,
     "dark_point 1.9\ndeath_point 2\natk_ratio_up 0.1\ndef_ratio_up 0.05\n", NurtureDarkness},
    {"CoveringFire", BattleAbilityType::CoveringFire, BattleEffectType::Nothing,
     "probability 1\natk_ratio 1\ninterval 5\ntimes 2\ncharge_value 5\n", CoveringFire},
    {"CuttingEdge", BattleAbilityType::CuttingEdge, BattleEffectType::Nothing,
     "interval 8\natk_ratio 1\ntimes 1\nauto_speed_up 0.2\nduration 3\n", CuttingEdge},
    {"SeeThrough", BattleAbilityType::SeeThrough, BattleEffectType::Nothing,
     "interval 10\natk_ratio_by_barrier 1\ntimes 2\nduration 5\n", SeeThrough},
    {"HarvestSoul", BattleAbilityType::HarvestSoul, BattleEffectType::Nothing,
     "heal_by_hp_ratio 0.01\nultraCharge 10\ninterval 4\n", HarvestSoul},
    {"PunishLight", BattleAbilityType::PunishLight, BattleEffectType::Nothing, "interval 2\natk_ratio 1\n",
     PunishLight},
    {"SparksShield", BattleAbilityType::SparksShield, BattleEffectType::Nothing, "odds 1\nburning_duration 3\n",
     SparksShield},
    {"StrongWind", BattleAbilityType::StrongWind, BattleEffectType::Nothing,
     "odds 1\natk_up_ratio 0.3\nresistance_up_ratio 0.4\nduration 3\n", StrongWind},
    {"Wither", BattleAbilityType::Wither, BattleEffectType::Nothing, "odds 1\nultra_charge_decrease 12\n", Wither},
    {"ClawSwipe", BattleAbilityType::ClawSwipe, BattleEffectType::Nothing,
     "interval 10\nduration 4\nex_atk_ratio 0.5\n", ClawSwipe},
    {"BurningFist", BattleAbilityType::BurningFist, BattleEffectType::Nothing,
     "interval_times 3.7\natk_ratio 1\nauto_speed_down_ratio 0.2\nmove_speed_down_ratio 0.3\nduration 2\n",
     BurningFist},
    {"ChainLightning", BattleAbilityType::ChainLightning, BattleEffectType::Nothing, "interval 1\natk_ratio 1\n",
     ChainLightning},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rows, NamedProgrammeScenario, ::testing::ValuesIn(kProgrammeStrikeRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) { return std::string(info.param.name); });

}  // namespace
