// Scenario rows of the named passives: the first ten (Chivalry to SharpEye), the
// start-of-battle self-buffs and the damage-calculation passives.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PassiveScenarioFixture.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityNamedDamageCalc.h"
#include "battle/abilities/AbilityNamedPassive.h"
#include "battle/abilities/AbilityNamedSelfBuff.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/EnumFlags.h"
#include "core/Events.h"
#include "platform/Animator.h"
#include "tables/PawnTable.h"

namespace {

// The scripts below are free functions, so they can reach a fixture helper only where it is
// public. The using-declaration republishes AutoAttackCalc for CriticalProtection, which edits the
// calculation record before it hands it to DoDamage.
class NamedPassiveScenario : public PassiveScenario {
 public:
  using PassiveScenario::AutoAttackCalc;
};

// Each row of the table is one test, and its script gets the fixture itself as its scenario. A
// failed ASSERT inside a script leaves that script alone, and nothing follows it here.
TEST_P(NamedPassiveScenario, Runs) { GetParam().script(*this); }

// A source ability whose trigger count a script moves.
class CountedSource : public BattleAbility {
 public:
  // Reliant uses this to tell a repeated effect from a new trigger of the same source.
  void Bump() { ++mTriggerCount; }
};

using T = BattleAbilityType;
using E = BattleEffectType;

// The passive's calculation hooks on a fresh record against `target`, through `ability`.
DataStructure::BattleDamageCalc DealCalc(PassiveScenario& s, BattlePawn& target, BattleAbility* ability) {
  // The record starts empty and passes through a single hook call, so the returned fields hold
  // just what the passive put there. No damage is dealt and no health changes. The ability may be
  // null, which stands for a hit that belongs to no ability.
  DataStructure::BattleDamageCalc calc;
  calc.mTarget = &target;
  calc.mAbility = ability;
  s.passive->OnPreDealDamageCalcOtherAbility(calc);
  return calc;
}
DataStructure::BattleDamageTakingCalc TakeCalc(PassiveScenario& s, BattlePawn& from) {
  // The record names the attacker but no target, so a passive that compares the two sides has to
  // know its own unit without it.
  DataStructure::BattleDamageTakingCalc calc;
  calc.mInstigator = &from;
  s.passive->OnPreTakeDamageCalc(calc);
  return calc;
}
// Gives the first match, or null. The pointer is to the effect the pawn carries, not a copy:
// scripts fetch it once and read mInputValue again after later hits, which works as long as the
// passive changes that effect in place. It must not be read once the effect has been removed.
const DataStructure::BattleEffect* CarriedOfType(PassiveScenario& s, const BattlePawn& pawn, BattleEffectType type) {
  for (const auto* effect : s.Carried(pawn)) {
    if (effect->mType == type) return effect;
  }
  return nullptr;
}
// CarriedOfType stops at the first match, so scripts that must tell one effect from two of the
// same type count them here.
int CountOfType(PassiveScenario& s, const BattlePawn& pawn, BattleEffectType type) {
  int n = 0;
  for (const auto* effect : s.Carried(pawn)) n += effect->mType == type ? 1 : 0;
  return n;
}

// ---- registered types without behaviour: texts of any lines, every event, nothing done

void Inert(PassiveScenario& s) {
  // Three well-formed lines leave no parameter behind, so these types accept a text without taking
  // anything from it.
  s.passive->ParseDesc("key 1\nvalue 2, 3\nanything goes");
  EXPECT_TRUE(s.passive->Params().empty());
  // Lowered health, hits in both directions, a critical and a full auto attack come before the
  // check, so a reaction to one of them would show up in the applied or carried effects.
  s.owner->SetHPpercent(0.5f);
  (void)s.Hit(*s.foe, *s.owner, 10.0f);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Critical, s.owner->autoAttack());
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  // Long enough for two of the 16-frame evaluation intervals that Berserker works in, so periodic
  // behaviour would show as well.
  s.Frames(32);
  EXPECT_TRUE(s.Applied().empty());
  EXPECT_TRUE(s.Carried(*s.owner).empty());
}

// ---- 4001

void Chivalry(PassiveScenario& s) {
  // The owner stands at x -15, so this ally is 1 unit away and the next one 14. The passive has to
  // answer a hit on the first and ignore a hit on the second.
  BattlePawn* near = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-14, 0, -15});
  BattlePawn* far = s.Make(PassiveScenario::Hero(104, {}), 4, 1, {-1, 0, -15});  // 14 units away
  BattlePawn* other = s.Make(PassiveScenario::Hero(105, {}), 5, 2, {-13, 0, -14});
  ASSERT_TRUE(near && far && other);
  near->SetHPforcefully(100000, 100000);
  far->SetHPforcefully(100000, 100000);
  s.Frames(1);
  // Kept so that the two hits that must not count can be checked for aggro as well as for the
  // damage bonus.
  const float aggroBefore = s.owner->GetAggroOnPawn(2);
  (void)s.Hit(*s.foe, *far, 10.0f);
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.0f);
  // The type is set by hand on an otherwise ordinary hit on the near ally, so the distance is
  // right and the Insignificant type alone keeps the attacker unmarked.
  DataStructure::BattleDamage insignificant = PassiveScenario::Damage(*s.foe, *near, 10.0f);
  insignificant.mType = DamageType::Insignificant;
  (void)PassiveScenario::Process(insignificant);
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.0f);
  EXPECT_FLOAT_EQ(s.owner->GetAggroOnPawn(2), aggroBefore);
  (void)s.Hit(*s.foe, *near, 10.0f);
  // One ordinary hit on the near ally does both things at once: it raises the owner's aggro on the
  // attacker and marks it for the 0.25 of attack_up.
  EXPECT_GT(s.owner->GetAggroOnPawn(2), aggroBefore);
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.25f);
  // The mark belongs to the attacker, not to its side: another enemy that hit no ally gives no
  // bonus.
  EXPECT_FLOAT_EQ(DealCalc(s, *other, s.owner->autoAttack()).mBonusDamageMakingUp, 0.0f);
  // Marks stay for the battle, also after the unit's own hits on the marked attacker.
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.25f);
}

// ---- 4002

void Reliant(PassiveScenario& s) {
  // Both effects are there before anything has been counted. The passive moves their values rather
  // than adding and removing effects, so these two pointers serve the whole script.
  const DataStructure::BattleEffect* up = CarriedOfType(s, *s.owner, E::AttackUp);
  const DataStructure::BattleEffect* down = CarriedOfType(s, *s.owner, E::AttackDown);
  ASSERT_TRUE(up && down);
  // Counting goes by source and trigger count, so four buffs that should all be considered need
  // four separate sources.
  CountedSource sources[4];
  // Each call puts a purgeable 5 s effect on the owner. Source ability and instigator vary because
  // they decide whether the effect counts.
  const auto apply = [&](BattleEffectType type, BattleAbility* ability, BattlePawn* from) {
    DataStructure::BattleEffectApplier ap =
        PassiveScenario::Applier(*s.owner, type, 1.0f, BattleEffectSpan::Timed, true, from, ability, 5.0f);
    (void)s.owner->ApplyBattleEffect(ap, false, false);
  };
  // Three buffs from three sources at 0.1 each give 0.3, which is exactly the upper bound.
  for (int i = 0; i < 3; ++i) apply(E::DefenseUp, &sources[i], s.foe);
  EXPECT_NEAR(up->mInputValue, 0.3f, 1e-6f);
  apply(E::DefenseUp, &sources[3], s.foe);  // at the upper bound
  EXPECT_NEAR(up->mInputValue, 0.3f, 1e-6f);
  // One debuff from a source that counted already, with no new trigger: nothing.
  apply(E::DefenseDown, &sources[0], s.foe);
  EXPECT_NEAR(up->mInputValue, 0.3f, 1e-6f);
  // The same source counts again once its trigger count has moved: the balance goes from 0.3 to
  // 0.2. It is still positive, so the attack loss stays at 0.
  sources[0].Bump();
  apply(E::DefenseDown, &sources[0], s.foe);
  EXPECT_NEAR(up->mInputValue, 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(down->mInputValue, 0.0f);
  // The unit's own effects never count.
  CountedSource own;
  for (int i = 0; i < 3; ++i) apply(E::DefenseDown, &own, s.owner);
  EXPECT_NEAR(up->mInputValue, 0.2f, 1e-6f);
  // Every round is a new trigger, worth -0.1. From 0.2 the balance reaches 0 after two rounds and
  // -0.3 after five; the sixth would make it -0.4 but is held. A negative balance shows as 0 on
  // the gain and as a positive 0.3 on the loss.
  for (int i = 0; i < 6; ++i) {
    sources[1].Bump();
    apply(E::DefenseDown, &sources[1], s.foe);
  }
  EXPECT_FLOAT_EQ(up->mInputValue, 0.0f);
  EXPECT_NEAR(down->mInputValue, 0.3f, 1e-6f);  // held at lower
}

// ---- 4003

void Rusher(PassiveScenario& s) {
  // The parameter lines became five named formulas; a short line reads what it has.
  ASSERT_NE(s.passive->FindParam("playrate2"), nullptr);
  // The line "playrate 1, 1.5, 2" is split by position into playrate0 to playrate2, and "threshold
  // 3, 6" into threshold0 and threshold1. Index 1 of the rates is therefore 1.5.
  ASSERT_NE(s.passive->FindParam("threshold1"), nullptr);
  EXPECT_FLOAT_EQ(s.passive->FindParam("playrate1")->Evaluate(s.passive), 1.5f);
  // Two rates and one threshold fill playrate0, playrate1 and threshold0. The missing positions
  // stay null instead of getting a default, so code that reads them has to check. Parsing needs no
  // owner.
  AbilityRusher shortText;
  shortText.ParseDesc("playrate 1, 2\nthreshold 3");
  EXPECT_NE(shortText.FindParam("playrate1"), nullptr);
  EXPECT_EQ(shortText.FindParam("playrate2"), nullptr);
  EXPECT_EQ(shortText.FindParam("threshold1"), nullptr);

  // A unit whose auto attack is the melee auto attack.
  (void)BattleAbilityFactory::Register<AbilityAutoAttack>(BattleAbilityType::AutoAttack);
  BattlePawn* rusher = s.Make(PassiveScenario::Hero(101, {40101, PassiveScenario::kPassiveGear}), 6, 1, {-14, 0, -14});
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {}), 7, 2, {-13, 0, -13});
  ASSERT_TRUE(rusher && second);
  s.Frames(1);
  auto* ability = rusher->GetBattleAbility<AbilityRusher>();
  BattleAbility* autoAttack = rusher->autoAttack();
  PawnModelLayout* model = rusher->modelLayout();
  ASSERT_TRUE(ability && autoAttack && model && model->animator() && model->animationEvents());
  Animator& animator = *model->animator();
  // Plays one attack by hand in the order the passive depends on: target, clip rate, activation,
  // the clip's trigger, deactivation. The rate is read before the trigger, so it reflects the
  // attacks counted earlier and not the current one.
  const auto attack = [&](BattlePawn& target) {
    autoAttack->SetTarget(&target);
    // Set anew for each attack because the passive multiplies what it finds here; without the
    // reset the factors would pile up from one attack to the next.
    animator.SetFloat("ActPlayRate", 2.0f);  // the auto attack's rate for its clip
    ability->OnAbilityActivate(*autoAttack);
    const float start = animator.GetFloat("ActPlayRate");
    model->animationEvents()->ActTrigger();
    ability->OnAbilityDeactivate(*autoAttack);
    return start;
  };
  std::vector<float> starts;
  for (int i = 0; i < 7; ++i) starts.push_back(attack(*s.foe));
  // The base rate 2 is multiplied by 1 while fewer than 3 attacks are counted, by 1.5 from 3 and
  // by 2 from 6. Attack 4 starts with 3 counted and runs at 3; attack 7 starts with 6 counted and
  // runs at 4.
  const std::vector<float> expected = {2, 2, 2, 3, 3, 3, 4};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(starts[i], expected[i]) << "attack " << i + 1;
  // A trigger after the deactivation changes nothing; a new target restarts the count.
  model->animationEvents()->ActTrigger();
  // Seven attacks were triggered between activation and deactivation; the eighth trigger came
  // outside that window and is not counted.
  EXPECT_EQ(ability->count(), 7);
  // The 7 hits on the first target do not carry over: the attack starts at 2 x 1, and its own
  // trigger then makes the count 1.
  EXPECT_FLOAT_EQ(attack(*second), 2.0f);
  EXPECT_EQ(ability->count(), 1);
}

// ---- 4004

void Duelyst(PassiveScenario& s) {
  // The unchecked cast relies on the table row, which pairs this script with the Duelyst code.
  auto* duelyst = static_cast<AbilityDuelyst*>(s.passive);
  BattlePawn* second = s.Make(PassiveScenario::Hero(103, {}), 3, 2, {-14, 0, -14});
  ASSERT_NE(second, nullptr);
  second->SetHPforcefully(100000, 100000);
  // Without an AI opponent there is no charge.
  s.Frames(2);
  EXPECT_TRUE(s.Carried(*s.owner).empty());
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  // The first auto attack on an enemy makes it the rival and puts an effect on both units, each
  // holding the other's battle ID, so that the two are bound to one another.
  ASSERT_EQ(duelyst->rival(), s.foe);
  const auto* onFoe = s.One(*s.foe);
  const auto* onOwner = s.One(*s.owner);
  ASSERT_TRUE(onFoe && onOwner);
  EXPECT_EQ(onFoe->mType, E::AggroOverride);
  EXPECT_EQ(onFoe->mSpan, BattleEffectSpan::Timed);
  EXPECT_EQ(onFoe->mInputValueInt, s.owner->battleInfo().mID);
  EXPECT_EQ(onOwner->mInputValueInt, s.foe->battleInfo().mID);
  EXPECT_FLOAT_EQ(onOwner->mDuration, 4.0f);
  const size_t applied = s.Applied().size();
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  EXPECT_EQ(s.Applied().size(), applied);  // the same rival renews nothing
  (void)s.Strike(*s.owner, *second, 500.0f);
  // Striking someone else moves the lock: the old rival is released completely, and the owner's
  // single effect now names the new one.
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  ASSERT_NE(s.One(*second), nullptr);
  EXPECT_EQ(s.One(*s.owner)->mInputValueInt, second->battleInfo().mID);
  // The rival's death ends the lock on the unit.
  (void)s.Hit(*s.owner, *second, 1e7f);
  // Checked first, because the release tested below is due to the rival's death and would mean
  // nothing if it had survived the hit.
  ASSERT_FALSE(second->alive());
  EXPECT_TRUE(s.Carried(*s.owner).empty());
  EXPECT_EQ(duelyst->rival(), nullptr);
  // The end of a clash ends the lock and re-arms the charge.
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  ASSERT_NE(s.One(*s.owner), nullptr);
  // The event is raised directly, with no clash being played. It has to clear both ends of the
  // lock, not just the owner's.
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_TRUE(s.Carried(*s.owner).empty());
  EXPECT_TRUE(s.Carried(*s.foe).empty());
  EXPECT_TRUE(duelyst->applicable());
  // Released, the passive no longer listens.
  s.passive->Release();
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  Events::Invoke(EventEnum::SkirmishExit);
  // The owner carried nothing before this strike, so the lock seen here was applied after Release.
  // That it outlives the event which cleared the earlier one shows that the event handler is gone.
  EXPECT_FALSE(s.Carried(*s.owner).empty());
}

// ---- 4006

void Berserker(PassiveScenario& s) {
  // Both effects are carried from the start, at whatever value the present health gives, so the
  // pointers stay good while the values change.
  const DataStructure::BattleEffect* attack = CarriedOfType(s, *s.owner, E::AttackUp);
  const DataStructure::BattleEffect* critical = CarriedOfType(s, *s.owner, E::CriticalRateUp);
  ASSERT_TRUE(attack && critical);
  // The factor x is the cube of the share of steps passed. Tier 4 has three steps: at 60 % health
  // one is passed, (1/3)^3 = 1/27; at 30 % two, (2/3)^3 = 8/27; at 10 % all three, 1. With 8/27
  // the attack gain is 0.4 x 8/27, about 0.119, and the critical gain half of that.
  struct Case {
    float share;
    float x;
  };
  // tier 4: the steps fall at 75, 50 and 25 %.
  for (const Case c : {Case{1.0f, 0.0f}, Case{0.6f, 1.0f / 27.0f}, Case{0.3f, 8.0f / 27.0f}, Case{0.1f, 1.0f}}) {
    s.owner->SetHPforcefully(static_cast<int64_t>(100000 * c.share), 100000);
    s.Frames(16);  // one evaluation interval
    EXPECT_NEAR(attack->mInputValue, c.x * 0.4f, 1e-5f) << c.share;
    EXPECT_NEAR(critical->mInputValue, c.x * 0.2f, 1e-5f) << c.share;
  }
  // Fewer than two tiers: no steps, no bonus, no division by zero.
  s.SetFormula("tier", "1");
  s.Frames(16);
  // Health is still at 10 %, where tier 4 gave the full 0.4 and 0.2, so the drop to 0 comes from
  // the tier count alone.
  EXPECT_FLOAT_EQ(attack->mInputValue, 0.0f);
  EXPECT_FLOAT_EQ(critical->mInputValue, 0.0f);
}

// ---- 4007

void Reaper(PassiveScenario& s) {
  std::vector<BattlePawn*> enemies;
  for (int i = 0; i < 3; ++i) enemies.push_back(s.Make(PassiveScenario::Hero(103, {}), 3 + i, 2, {-14, 0, -14}));
  BattlePawn* mate = s.Make(PassiveScenario::Hero(104, {}), 6, 1, {-15, 0, -14});
  ASSERT_TRUE(mate);
  (void)s.Hit(*s.foe, *mate, 1e7f);  // a team-mate's death counts nothing
  // The count goes by the side of the fallen unit, so the death of an ally leaves the bonus at 0
  // even though an enemy caused it.
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.0f);
  (void)s.Hit(*mate, *enemies[0], 1e7f);  // whoever kills
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.1f);
  (void)s.Hit(*s.owner, *enemies[1], 1e7f);
  (void)s.Hit(*s.owner, *enemies[2], 1e7f);  // beyond the limit of 2
  // Three enemies have fallen, which would make 0.3, but the limit caps the number of deaths at 2,
  // and so the bonus at 2 x 0.1.
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.2f);
  // The count belongs to one life: a revived owner starts again without a bonus, although the
  // enemies stay dead.
  s.owner->Kill();
  s.Revive(*s.owner, 500.0f);
  EXPECT_FLOAT_EQ(DealCalc(s, *s.foe, s.owner->autoAttack()).mBonusDamageMakingUp, 0.0f);
}

// ---- 4009

void SafeMode(PassiveScenario& s) {
  auto* safe = static_cast<AbilitySafeMode*>(s.passive);
  const DataStructure::BattleEffect* attack = CarriedOfType(s, *s.owner, E::AttackUp);
  const DataStructure::BattleEffect* stronger = CarriedOfType(s, *s.owner, E::BarrierHealthUp);
  // Of the two effects, BarrierHealthUp holds its 0.5 throughout, while AttackUp is present at 0
  // and rises to 0.3 while the owner has a barrier.
  ASSERT_TRUE(attack && stronger);
  EXPECT_FLOAT_EQ(stronger->mInputValue, 0.5f);
  EXPECT_FALSE(stronger->mCanBePurgedOrExpelled);
  s.Frames(2);
  EXPECT_FLOAT_EQ(attack->mInputValue, 0.0f);
  BattlePawn::EffectHandle first = PassiveScenario::Apply(*s.owner, E::Barrier, 500.0f);
  BattlePawn::EffectHandle second = PassiveScenario::Apply(*s.owner, E::Barrier, 300.0f);
  ASSERT_TRUE(s.owner->hasBarrier());
  // The passive looks at the barrier once per frame, so every change to the barriers needs a frame
  // before the value is read.
  s.Frames(1);
  EXPECT_TRUE(safe->effective());
  EXPECT_FLOAT_EQ(attack->mInputValue, 0.3f);
  s.owner->DeleteBattleEffect(first.Get());
  s.Frames(1);
  // Whether a barrier is left after the first is deleted is not assumed. If one is, the bonus must
  // hold undiminished until the second goes too; if none is, the second handle is not touched.
  // Both ways meet at the assertion below.
  if (s.owner->hasBarrier()) {
    EXPECT_FLOAT_EQ(attack->mInputValue, 0.3f);
    s.owner->DeleteBattleEffect(second.Get());
    s.Frames(1);
  }
  ASSERT_FALSE(s.owner->hasBarrier());
  EXPECT_FALSE(safe->effective());
  EXPECT_FLOAT_EQ(attack->mInputValue, 0.0f);
}

// ---- 4010

void SharpEye(PassiveScenario& s) {
  // The effect exists before the first hit, and its value grows in place, so one pointer follows
  // it through the whole script.
  const DataStructure::BattleEffect* accuracy = s.One(*s.owner);
  ASSERT_NE(accuracy, nullptr);
  EXPECT_EQ(accuracy->mType, E::AccuracyUp);
  EXPECT_TRUE(accuracy->mCanBePurgedOrExpelled);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  (void)s.Hit(*s.owner, *s.foe, 0.0f, DamageFlag::Dodged, s.owner->autoAttack());
  // A landed hit and a dodged one add 0.1 each, so a miss counts as well. The blocked hit that
  // follows would make 0.3 and is held at the maximum of 0.25.
  EXPECT_NEAR(accuracy->mInputValue, 0.2f, 1e-6f);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::Blocked, s.owner->autoAttack());
  EXPECT_FLOAT_EQ(accuracy->mInputValue, 0.25f);  // held at max
  (void)s.Hit(*s.owner, *s.foe, 10.0f);           // no auto ability
  EXPECT_FLOAT_EQ(accuracy->mInputValue, 0.25f);
  (void)PassiveScenario::Apply(*s.owner, E::Expel, 10.0f, BattleEffectSpan::Instantaneous, false, s.foe);
  // An Expel from the enemy does not take this purgeable effect off the unit: the same object
  // stays, its value goes back to 0, and the next hit builds up from there.
  ASSERT_EQ(s.One(*s.owner), accuracy);
  EXPECT_FLOAT_EQ(accuracy->mInputValue, 0.0f);
  (void)s.Hit(*s.owner, *s.foe, 10.0f, DamageFlag::None, s.owner->autoAttack());
  EXPECT_NEAR(accuracy->mInputValue, 0.1f, 1e-6f);
}

// ---- 4014

void CalmMind(PassiveScenario& s) {
  // The row's text holds a value line, yet the passive has no parameters: the text has no
  // influence on it.
  EXPECT_TRUE(s.passive->Params().empty());
  const auto blocks = [&] {
    return CountOfType(s, *s.owner, E::BlockNegative) + CountOfType(s, *s.owner, E::BlockPositive);
  };
  EXPECT_EQ(CountOfType(s, *s.owner, E::BlockNegative), 1);
  EXPECT_EQ(CountOfType(s, *s.owner, E::BlockPositive), 1);
  s.Frames(1);  // the blocks act from the unit's next attribute pass
  // A refused effect gives back an empty handle, which converts to false. Type, purgeability and
  // instigator are varied because the blocks treat them differently.
  const auto accepted = [&](BattleEffectType type, bool purgeable, BattlePawn* from) {
    return static_cast<bool>(
        PassiveScenario::Apply(*s.owner, type, 0.1f, BattleEffectSpan::Timed, purgeable, from, nullptr, 5.0f));
  };
  // Negative effects are refused whether purgeable or not, and even when the unit applies them
  // itself. Positive ones are refused when purgeable and let through when not.
  EXPECT_FALSE(accepted(E::DefenseDown, true, s.foe));
  EXPECT_FALSE(accepted(E::DefenseDown, false, s.owner));
  EXPECT_FALSE(accepted(E::DefenseUp, true, s.owner));
  EXPECT_TRUE(accepted(E::DefenseUp, false, s.owner));
  // Health is lowered so that the heal has room to show; the block on positive effects must not
  // stop an ordinary auto heal.
  s.owner->SetHPpercent(0.5f);
  const float before = s.owner->hitpoints();
  s.AutoHeal(*s.owner, 100.0f);
  EXPECT_GT(s.owner->hitpoints(), before);
  // A revive puts exactly one new set in place.
  s.owner->Kill();
  s.Revive(*s.owner, 500.0f);
  // Two means one block of each kind. Blocks left over from the previous life would make it four.
  EXPECT_EQ(blocks(), 2);
}

// ---- 4021

void Amplifier(PassiveScenario& s) {
  // The effect is in place without any hit or frame, and it is held by script and not purgeable,
  // so it lasts until the passive itself takes it away.
  const DataStructure::BattleEffect* held = s.One(*s.owner);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->mType, E::EffectAmplifier);
  EXPECT_FLOAT_EQ(held->mInputValue, 0.5f);
  EXPECT_FALSE(held->mCanBePurgedOrExpelled);
  EXPECT_EQ(held->mSpan, BattleEffectSpan::ControlledByScript);
}

// ---- 4033, 4034: teammate1 101.9 names kind 101 (the owner's own), teammate2 kind 103.

void Twin(PassiveScenario& s, BattleEffectType second) {
  // Two allies and one enemy share kind 103, so the count below tells apart one effect per ally,
  // one effect per kind, and a count that ignores sides.
  BattlePawn* twinA = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-14, 0, -15});
  BattlePawn* twinB = s.Make(PassiveScenario::Hero(103, {}), 4, 1, {-14, 0, -16});
  BattlePawn* enemyTwin = s.Make(PassiveScenario::Hero(103, {}), 5, 2, {-13, 0, -16});
  ASSERT_TRUE(twinA && twinB && enemyTwin);
  s.Frames(1);  // the units start
  // The fraction of 101.9 is dropped, leaving kind 101. The owner is the one such unit on its
  // side, so it counts as its own team-mate. Kind 103 gives one effect for each of the two allies
  // and none for the enemy.
  EXPECT_EQ(CountOfType(s, *s.owner, E::WisdomUp), 1);
  EXPECT_EQ(CountOfType(s, *s.owner, second), 2);
  for (const auto* effect : s.Carried(*s.owner)) {
    EXPECT_FALSE(effect->mCanBePurgedOrExpelled);
    EXPECT_FLOAT_EQ(effect->mInputValue, effect->mType == E::WisdomUp ? 0.1f : 0.2f);
  }
  // A fallen team-mate still counts at the revive; a later arrival counts only then.
  (void)s.Hit(*s.foe, *twinA, 1e7f);
  BattlePawn* late = s.Make(PassiveScenario::Hero(103, {}), 6, 1, {-15, 0, -16});
  ASSERT_NE(late, nullptr);
  s.Frames(1);
  // The set is fixed when the unit starts: the death of one twin removes nothing, and the late
  // arrival adds nothing.
  EXPECT_EQ(CountOfType(s, *s.owner, second), 2);
  s.owner->Kill();
  s.Revive(*s.owner, 500.0f);
  EXPECT_EQ(CountOfType(s, *s.owner, E::WisdomUp), 1);
  // The revive builds the set anew from all allies of kind 103: the fallen twin, the living one
  // and the late arrival make three.
  EXPECT_EQ(CountOfType(s, *s.owner, second), 3);
}
// The two types share one rule and differ in the effect that the second team-mate gives.
void TwinXX(PassiveScenario& s) { Twin(s, E::ResistanceUp); }
void TwinXY(PassiveScenario& s) { Twin(s, E::DefenseUp); }

// ---- 4036: the text has no element line, so gems of faction 0 count.

void Speedster(PassiveScenario& s) {
  std::vector<int32_t> gems;
  for (const auto& [kind, row] : GearTable::GetAll()) {
    if (row->mType == GearType::Gem) gems.push_back(kind);
  }
  // The script needs one gem kind for each of two factions.
  if (gems.size() < 2) GTEST_SKIP() << "the sample tables hold fewer than two gems";
  // This edits the table rows themselves, so every unit carrying these gems sees the new factions.
  // The rows are set before the units are made.
  GearTable::Get(gems[0])->mFaction = 0;
  GearTable::Get(gems[1])->mFaction = 3;
  BattlePawn* mate = s.Make(PassiveScenario::Hero(103, {gems[0], gems[0], gems[1]}), 3, 1, {-14, 0, -15});
  BattlePawn* fallen = s.Make(PassiveScenario::Hero(104, {gems[0]}), 4, 1, {-14, 0, -16});
  BattlePawn* enemy = s.Make(PassiveScenario::Hero(105, {gems[0]}), 5, 2, {-13, 0, -16});
  ASSERT_TRUE(mate && fallen && enemy);
  s.Frames(1);
  const DataStructure::BattleEffect* dex = s.One(*s.owner);
  ASSERT_NE(dex, nullptr);
  EXPECT_EQ(dex->mType, E::DexterityUp);
  // Gems are counted one by one, not by kind or by unit: two on the first ally and one on the
  // second make 3 x 5 = 15. The enemy's gem and the ally's gem of faction 3 are left out.
  EXPECT_FLOAT_EQ(dex->mInputValue, 3 * 5.0f);
  // After a revive a fallen team-mate's gems still count; another faction's count alone,
  // and a faction without gems still gives the effect, at 0.
  (void)s.Hit(*s.foe, *fallen, 1e7f);
  // The effect is computed when the unit comes back to life, so the new element has to be set
  // between the kill and the revive. The result -1 marks a missing effect and keeps it distinct
  // from one with value 0.
  const auto revivedWith = [&](const char* element) {
    s.owner->Kill();
    s.SetFormula("element", element);
    s.Revive(*s.owner, 500.0f);
    const DataStructure::BattleEffect* effect = s.One(*s.owner);
    return effect ? effect->mInputValue : -1.0f;
  };
  EXPECT_FLOAT_EQ(revivedWith("3"), 5.0f);
  EXPECT_FLOAT_EQ(revivedWith("5"), 0.0f);
}

// ---- 4011

void Attractor(PassiveScenario& s) {
  auto ownRow = PawnTable::Get(101);
  auto foeRow = PawnTable::Get(102);
  ASSERT_TRUE(ownRow && foeRow);
  // The gender is changed in the table row, and the foe already in battle follows it, so one pair
  // of units covers both cases: equal genders give no evasion, different ones give 0.3.
  foeRow->mGender = ownRow->mGender;
  EXPECT_FLOAT_EQ(TakeCalc(s, *s.foe).mEvasion, 0.0f);
  foeRow->mGender = ownRow->mGender == PawnGender::Male ? PawnGender::Female : PawnGender::Male;
  EXPECT_FLOAT_EQ(TakeCalc(s, *s.foe).mEvasion, 0.3f);
}

// ---- 4018: the sample units carry no main attributes, so every pair is equal and,
// strictly greater being required, nothing changes either way.

void Bully(PassiveScenario& s) {
  BattlePawn* twin = s.Make(PassiveScenario::Hero(101, {}), 3, 2, {-13, 0, -14});
  ASSERT_NE(twin, nullptr);
  s.Frames(1);
  // Guards the premise of the script: with unequal attributes the zeros below would say nothing
  // about the rule for ties.
  ASSERT_FLOAT_EQ(s.owner->attributes().mStrength, twin->attributes().mStrength);
  EXPECT_FLOAT_EQ(DealCalc(s, *twin, s.owner->autoAttack()).mBonusDamageMakingUp, 0.0f);
  EXPECT_FLOAT_EQ(TakeCalc(s, *twin).mBonusDamageTakingDn, 0.0f);
}

// ---- 4035

void Cruelty(PassiveScenario& s) {
  struct Case {
    int64_t hp;
    float rate;
  };
  // The threshold is strict. At 29000 of 100000 the target is at 0.29, below 0.3, and the critical
  // rate is raised to 1; at exactly 0.3 it keeps the 0.25 it came with.
  for (const Case c : {Case{29000, 1.0f}, Case{30000, 0.25f}, Case{100000, 0.25f}}) {
    s.foe->SetHPforcefully(c.hp, 100000);
    DataStructure::BattleDamageCalc calc;
    calc.mTarget = s.foe;
    calc.mCriticalRate = 0.25f;
    s.passive->OnPreDealDamageCalcOtherAbility(calc);
    EXPECT_FLOAT_EQ(calc.mCriticalRate, c.rate) << c.hp;
  }
}

// ---- 4042: through the pipeline, a certain critical is no longer critical.

void CriticalProtection(PassiveScenario& s) {
  EXPECT_TRUE(s.passive->Params().empty());
  DataStructure::BattleDamageCalc calc = NamedPassiveScenario::AutoAttackCalc(*s.foe, *s.owner, 500.0f);
  // A rate far above 1 makes the critical certain, so its absence from the result is owed to the
  // passive and not to the draw.
  calc.mCriticalRate = 10.0f;
  s.foe->DoDamage(calc);
  ASSERT_FALSE(s.bus->damages.empty());
  EXPECT_FALSE(HasFlag(s.bus->damages.back().mDamageFlag, DamageFlag::Critical));
  // Its own hits still can be.
  calc = NamedPassiveScenario::AutoAttackCalc(*s.owner, *s.foe, 500.0f);
  // The counter-check with the roles exchanged: the same rate does give a critical when the owner
  // attacks, so the protection covers hits on the owner alone.
  calc.mCriticalRate = 10.0f;
  s.owner->DoDamage(calc);
  EXPECT_TRUE(HasFlag(s.bus->damages.back().mDamageFlag, DamageFlag::Critical));
}

// ---- 4044

void GuardianAngel(PassiveScenario& s) {
  BattlePawn* mate = s.Make(PassiveScenario::Hero(103, {}), 3, 1, {-14, 0, -15});
  ASSERT_NE(mate, nullptr);
  const float c = s.foe->attributes().mCriticalDamageRate;
  // The passive guards through two hooks, one for hits on its owner and one for hits on allies.
  // Both must change the number in the same way.
  const auto modified = [&](DamageFlag flag, bool onAlly) {
    DataStructure::BattleDamage damage = PassiveScenario::Damage(*s.foe, onAlly ? *mate : *s.owner, 150.0f, flag);
    if (onAlly) s.passive->OnAllyPreTakeDamage(damage);
    else s.passive->OnPreTakeDamage(damage);
    return damage.mNumber;
  };
  // reduction 1 removes the whole critical bonus.
  EXPECT_NEAR(modified(DamageFlag::Critical, false), 150.0f / (c + 1.0f), 1e-3f);
  EXPECT_NEAR(modified(DamageFlag::Critical, true), 150.0f / (c + 1.0f), 1e-3f);
  EXPECT_FLOAT_EQ(modified(DamageFlag::None, false), 150.0f);
  s.SetFormula("reduction", "0.5");
  // A critical number contains the factor 1 + c. The passive divides it out and multiplies by 1 +
  // c x (1 - reduction). If c were 0.5, 150 would go back to 100 and then become 125 with a
  // reduction of 0.5, or stay 100 with a reduction of 1.
  EXPECT_NEAR(modified(DamageFlag::Critical, false), 150.0f / (c + 1.0f) * (c * 0.5f + 1.0f), 1e-3f);
}

// ---- 4045

void PiercingBlade(PassiveScenario& s) {
  // Takes an ability that is neither this passive nor the auto attack. The unit may have none, and
  // then the check against it is skipped.
  BattleAbility* ultra = nullptr;
  for (const auto& abi : s.owner->battleAbilities()) {
    if (abi.get() != s.passive && abi.get() != s.owner->autoAttack()) ultra = abi.get();
  }
  EXPECT_TRUE(HasFlag(DealCalc(s, *s.foe, s.owner->autoAttack()).mType, DamageType::IgnoreBarrier));
  EXPECT_FALSE(HasFlag(DealCalc(s, *s.foe, nullptr).mType, DamageType::IgnoreBarrier));
  if (ultra) {
    EXPECT_FALSE(HasFlag(DealCalc(s, *s.foe, ultra).mType, DamageType::IgnoreBarrier));
  }
  // Through the pipeline the auto hit passes the barrier.
  (void)PassiveScenario::Apply(*s.foe, E::Barrier, 1e6f);
  // The barrier of a million is far larger than the strike, so it could absorb the whole hit; any
  // loss of health means the damage went past it.
  const float before = s.foe->hitpoints();
  (void)s.Strike(*s.owner, *s.foe, 500.0f);
  EXPECT_LT(s.foe->hitpoints(), before);
}

// ---- 4050

class UltraSource : public BattleAbility {
 public:
  // The passive knows an ultra by this flag, so a bare ability with the flag set is enough to
  // stand for one.
  UltraSource() { mIsUltraAbility = true; }
};

void MidgardProtection(PassiveScenario& s) {
  UltraSource ultra;
  const auto number = [&](BattleAbility* ability) {
    DataStructure::BattleDamage damage = PassiveScenario::Damage(*s.foe, *s.owner, 100.0f, DamageFlag::None, ability);
    s.passive->OnPreTakeDamage(damage);
    return damage.mNumber;
  };
  // Each limit-break level adds 0.05 to the base reduction of 0.3: a hit of 100 becomes 70 at
  // level 0 and 60 at level 2.
  const float level = static_cast<float>(s.owner->wrapper()->limitBreakLevel());
  EXPECT_NEAR(number(&ultra), 100.0f * std::max(0.0f, 1.0f - (0.3f + 0.05f * level)), 1e-3f);
  EXPECT_FLOAT_EQ(number(s.owner->autoAttack()), 100.0f);
  EXPECT_FLOAT_EQ(number(nullptr), 100.0f);
  // A reduction of 1.5 would turn 100 into -50; the factor is held at 0, so the hit cannot become
  // a heal.
  s.SetFormula("reduction", "1.5");  // never below nothing
  EXPECT_FLOAT_EQ(number(&ultra), 0.0f);
}

// The numbers in each text are the ones its script expects, so the two have to be changed
// together. Types that share the Inert script are told apart by name and code.
const PassiveRow kNamedPassiveRows[] = {
    {"Chivalry", T::Chivalry, E::Nothing, "attack_up 0.25", Chivalry},
    {"Reliant", T::Reliant, E::Nothing, "atk_up 0.1\natk_down 0.1\nupper 0.3\nlower -0.3", Reliant},
    {"Rusher", T::Rusher, E::Nothing, "playrate 1, 1.5, 2\nthreshold 3, 6", Rusher},
    {"Duelyst", T::Duelyst, E::Nothing, "duration 4", Duelyst},
    {"Lineage", T::Lineage, E::Nothing, "", Inert},
    {"Berserker", T::Berserker, E::Nothing, "tier 4\nattack_buff 0.4\ncritical_buff 0.2", Berserker},
    {"Reaper", T::Reaper, E::Nothing, "increment 0.1\nlimit 2", Reaper},
    {"AceArcher", T::AceArcher, E::Nothing, "", Inert},
    {"SafeMode", T::SafeMode, E::Nothing, "barrier 0.5\natk 0.3", SafeMode},
    {"SharpEye", T::SharpEye, E::Nothing, "max 0.25\nincrement 0.1", SharpEye},
    {"Attractor", T::Attractor, E::Nothing, "eva 0.3", Attractor},
    {"CalmMind", T::CalmMind, E::Nothing, "value 3", CalmMind},
    {"Trickster", T::Trickster, E::Nothing, "", Inert},
    {"Bully", T::Bully, E::Nothing, "damage_making 0.2\ndamage_taking 0.1", Bully},
    {"Amplifier", T::Amplifier, E::Nothing, "amplifier 0.5", Amplifier},
    {"Conversion", T::Conversion, E::Nothing, "", Inert},
    {"TwinXX", T::TwinXX, E::Nothing, "teammate1 101.9\nvalue1 0.1\nteammate2 103\nvalue2 0.2", TwinXX},
    {"TwinXY", T::TwinXY, E::Nothing, "teammate1 101.9\nvalue1 0.1\nteammate2 103\nvalue2 0.2", TwinXY},
    {"Cruelty", T::Cruelty, E::Nothing, "threshold 0.3", Cruelty},
    {"Speedster", T::Speedster, E::Nothing, "dex 5", Speedster},
    {"CriticalProtection", T::CriticalProtection, E::Nothing, "anything 1", CriticalProtection},
    {"GuardianAngel", T::GuardianAngel, E::Nothing, "reduction 1", GuardianAngel},
    {"PiercingBlade", T::PiercingBlade, E::Nothing, "", PiercingBlade},
    {"MidgardProtection", T::MidgardProtection, E::Nothing, "reduction 0.3\nbonus 0.05", MidgardProtection},
};

INSTANTIATE_TEST_SUITE_P(NamedPassives, NamedPassiveScenario, ::testing::ValuesIn(kNamedPassiveRows),
                         [](const ::testing::TestParamInfo<PassiveRow>& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores, so a new row's name must keep to these.
                           return std::string(info.param.name) + "_" +
                                  std::to_string(static_cast<int32_t>(info.param.code));
                         });

// The bundle's parameter text of every code reads without error into the keys the class
// names.
TEST(NamedPassiveTexts, BundleTextsFillTheirKeys) {
  struct Text {
    int32_t code;
    std::unique_ptr<BattleAbility> ability;
    std::vector<const char*> keys;
  };
  std::vector<Text> texts;
  // An initializer list would have to copy its elements, which a unique_ptr does not allow; the
  // entries are therefore moved in one at a time.
  const auto add = [&](int32_t code, std::unique_ptr<BattleAbility> ability, std::vector<const char*> keys) {
    texts.push_back({code, std::move(ability), std::move(keys)});
  };
  add(4001, std::make_unique<AbilityChivalry>(), {"attack_up"});
  add(4002, std::make_unique<AbilityReliant>(), {"atk_up", "atk_down", "upper", "lower"});
  add(4003, std::make_unique<AbilityRusher>(), {"playrate0", "playrate1", "playrate2", "threshold0", "threshold1"});
  add(4004, std::make_unique<AbilityDuelyst>(), {"duration"});
  // An empty key list still checks something: the text must exist and be parsed without an
  // exception.
  add(4005, std::make_unique<AbilityLineage>(), {});
  add(4006, std::make_unique<AbilityBerserker>(), {"tier", "attack_buff", "critical_buff"});
  add(4007, std::make_unique<AbilityReaper>(), {"increment", "limit"});
  add(4008, std::make_unique<AbilityAceArcher>(), {});
  add(4009, std::make_unique<AbilitySafeMode>(), {"barrier", "atk"});
  add(4010, std::make_unique<AbilitySharpEye>(), {"max", "increment"});
  add(4011, std::make_unique<AbilityAttractor>(), {"eva"});
  add(4014, std::make_unique<AbilityCalmMind>(), {});
  add(4015, std::make_unique<AbilityTrickster>(), {});
  add(4018, std::make_unique<AbilityBully>(), {"damage_making", "damage_taking"});
  add(4021, std::make_unique<AbilityAmplifier>(), {"amplifier"});
  add(4026, std::make_unique<AbilityConversion>(), {});
  add(4033, std::make_unique<AbilityTwinXX>(), {"teammate1", "value1", "teammate2", "value2"});
  add(4034, std::make_unique<AbilityTwinXY>(), {"teammate1", "value1", "teammate2", "value2"});
  add(4035, std::make_unique<AbilityCruelty>(), {"threshold"});
  // Here the bundled text has to supply the element line, which the scenario row for this type
  // leaves out.
  add(4036, std::make_unique<AbilitySpeedster>(), {"dex", "element"});
  add(4042, std::make_unique<AbilityCriticalProtection>(), {});
  add(4044, std::make_unique<AbilityGuardianAngel>(), {"reduction"});
  add(4045, std::make_unique<AbilityPiercingBlade>(), {});
  add(4050, std::make_unique<AbilityMidgardProtection>(), {"reduction", "bonus"});
  for (Text& text : texts) {
    SCOPED_TRACE(text.code);
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/data/Bundles/abilities/ability_" + std::to_string(text.code) +
                       ".txt");
    // A missing file ends the whole test, so the codes after it are not looked at in that run. The
    // trace above names the code concerned.
    ASSERT_TRUE(file) << "no text";
    std::stringstream content;
    content << file.rdbuf();
    ASSERT_NO_THROW(text.ability->ParseDesc(content.str()));
    for (const char* key : text.keys) {
      const Formula* formula = text.ability->FindParam(key);
      ASSERT_NE(formula, nullptr) << key;
      // Finding the formula shows that the key is known; storage that is not empty shows that the
      // text really filled it.
      EXPECT_FALSE(formula->storage().empty()) << key << " not read";
    }
  }
}

}  // namespace
