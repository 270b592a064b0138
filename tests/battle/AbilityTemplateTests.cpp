/*
 * Writes ability templates as table text, has the framework build them, and checks what the built
 * ability publishes, when it fires and what it lets through. Most tests load one row, build it for
 * the owner and call the ability's event hooks directly with hand-made records, so a firing shows
 * in the trigger's count even when the row has no applier. Timed conditions are driven by explicit
 * ticks instead, and cooldowns by setting the mode's battle time. The template table, random
 * source, localization texts and strict-loading flag are shared state that the tests replace, so a
 * table load must come before the build that reads it.
 */
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "AbilityTemplateFixture.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleStatics.h"
#include "core/EnumFlags.h"
#include "core/Localization.h"
#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"
#include "tables/Table.h"

namespace {

using AbilityTemplateTest = AbilityTemplateFixture;
using DataStructure::BattleDamage;
using DataStructure::BattleDamageCalc;
using DataStructure::BattleDamageTakingCalc;
using DataStructure::BattleEffect;
using DataStructure::BattleEffectApplier;

TEST_F(AbilityTemplateTest, BuildsTheLevelEntryAndPublishesEveryValueBySlot) {
  // Two rows of one kind are its levels, in order: the first is level 1, the second level 2. The
  // five trigger values are maximum times, chance, cooldown and two values whose meaning depends
  // on the condition.
  const std::string rows =
      Row(kKind, 204, {-1, 1, 0.00001f, 0, 0}, 6, 0, {{1, {1, 0, 5, 0.15f, 2}}}) +
      Row(kKind, 2, {2, 0.5f, 3, 4, 1}, 4, 7.5f, {{1, {0, 3, 5, 0.2f, 2}}, {22, {1, 3, 0.15f, 5, 0}}});
  TemplateAbilityTable().Load(rows, false);
  // Level 0 builds level 1; a level past the last builds the last.
  EXPECT_EQ(AbilityTemplate::Assemble(kKind, 0)->trigger()->condition(),
            AbilityTriggerCondition::PostHitByAnyoneButSelf);
  // Level 9 is past the end, so the second row is built; its condition code 2 tells it apart from
  // the first row's 204.
  const auto ability = AbilityTemplate::Assemble(kKind, 9);
  ASSERT_TRUE(ability);
  EXPECT_EQ(ability->trigger()->condition(), AbilityTriggerCondition::EveryNSeconds);
  EXPECT_EQ(ability->abilityID(), kKind);
  EXPECT_EQ(ability->stackNumberLimit(), 3);  // the first applier's
  EXPECT_TRUE(ability->specialStackRule());
  EXPECT_EQ(ability->aggroOverridePriority(), 100);

  // The gear slot, not the kind, numbers the names: slot 2 publishes t3_, s3_, a3_.
  ability->StoreArgs(2);
  // The order of the list matters as well as the names: five trigger values, one selector value,
  // then five per applier, which gives 5 + 1 + 2 * 5 = 16. Positions count from 1, and an
  // applier's name carries its own position before that of the value.
  std::vector<std::string> names;
  for (const auto& param : ability->Params()) names.push_back(param->Name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"t3_1", "t3_2", "t3_3", "t3_4", "t3_5", "s3_1", "a3_1_1", "a3_1_2", "a3_1_3",
                                      "a3_1_4", "a3_1_5", "a3_2_1", "a3_2_2", "a3_2_3", "a3_2_4", "a3_2_5"}));
  // Each name is checked against the position it stands for: t3_2 is the second trigger value,
  // 0.5, and a3_2_3 the third value of the second applier, 0.15. A shift by one anywhere in the
  // publishing would show here.
  EXPECT_EQ(ability->FindParam("t3_2")->Evaluate(nullptr), 0.5f);
  EXPECT_EQ(ability->FindParam("s3_1")->Evaluate(nullptr), 7.5f);
  EXPECT_EQ(ability->FindParam("a3_2_3")->Evaluate(nullptr), 0.15f);
  EXPECT_EQ(ability->FindParam("a3_1_4")->Evaluate(nullptr), 0.2f);
  // Values a decimal cannot write plainly read back as they are.
  const auto first = AbilityTemplate::Assemble(kKind, 1);
  first->StoreArgs(0);
  EXPECT_EQ(first->FindParam("t1_1")->Evaluate(nullptr), -1.0f);
  EXPECT_EQ(first->FindParam("t1_3")->Evaluate(nullptr), 0.00001f);
  // The comparison is exact, with no tolerance. Each number goes from float to row text, through
  // the table and into a published parameter, so a step that rounds or cannot read an exponent, as
  // in 7e-20, breaks the equality.
  for (const float value : {0.1f, 0.3f, 0.333333f, 123456.7f, 3.4e10f, -2.5f, 7e-20f}) {
    TemplateAbilityTable().Load(Row(kKind, 0, {value, 0, 0, 0, 0}, 0, 0, {}), false);
    const auto published = AbilityTemplate::Assemble(kKind, 1);
    published->StoreArgs(0);
    EXPECT_EQ(published->FindParam("t1_1")->Evaluate(nullptr), value) << value;
  }
  // The loop left the table holding its last single row, so the two levels are put back before the
  // level 2 ability is used again.
  TemplateAbilityTable().Load(rows, false);
  // Publishing again replaces the list.
  ability->StoreArgs(0);
  // Still 16 rather than 32: publishing for slot 0 drops the names of slot 2, so t3_1 can no
  // longer be found and t1_1 takes its place.
  EXPECT_EQ(ability->Params().size(), 16u);
  EXPECT_TRUE(ability->FindParam("t1_1"));
  EXPECT_FALSE(ability->FindParam("t3_1"));
}

TEST_F(AbilityTemplateTest, TheFactoryBuildsTemplatesOfGearSlotsAndKinds) {
  TemplateAbilityTable().Load(Row(kKind, 401, {0, 1, 0, 0, 0}, 6, 0, {{1, {0, 2, 5, 0.1f, 2}}}), false);
  // The gear's ID doubles as the template kind. The factory also publishes the values for the slot
  // it is given: a1_1_2 is found below although this test never calls StoreArgs.
  const auto fromGear = BattleAbilityFactory::CreateBattleAbility(GearHelper::CreateWrapper(kKind, 1), 0, nullptr);
  const auto* assembled = dynamic_cast<const AbilityTemplate*>(fromGear.get());
  ASSERT_TRUE(assembled);
  EXPECT_EQ(assembled->type(), BattleAbilityType::TemplateAbility);
  EXPECT_EQ(assembled->abilityID(), kKind);
  EXPECT_TRUE(assembled->FindParam("a1_1_2"));
  // Level 0 is accepted here too, as it is by Assemble.
  EXPECT_TRUE(BattleAbilityFactory::CreateTemplateAbility(kKind, 0));

  LogCapture log;
  // An unknown kind yields null and a log line, not an empty ability. The capture has to exist
  // before this call to see the message.
  EXPECT_FALSE(BattleAbilityFactory::CreateTemplateAbility(4242, 1));
  EXPECT_TRUE(log.Contains("Could not find template ability 4242"));
}

// The sample template rows 99101-99134 build whole (no part left out) and between them
// use every trigger, selector and applier class the framework has.
TEST_F(AbilityTemplateTest, TheSampleRowsBuildWholeAndUseEveryPartClass) {
  // Dereferencing inside typeid gives the class of the object itself, not of the base pointer, so
  // parts made through the same Create function are told apart. A null part gives an empty name.
  const auto name = [](const auto* part) { return part ? std::string(typeid(*part).name()) : std::string(); };
  std::set<std::string> triggers, selectors, appliers;
  for (int32_t kind = 99101; kind <= 99134; ++kind) {
    SCOPED_TRACE(kind);
    const auto ability = BattleAbilityFactory::CreateTemplateAbility(kind, 1);
    const auto* assembled = dynamic_cast<const AbilityTemplate*>(ability.get());
    ASSERT_TRUE(assembled);
    ASSERT_TRUE(assembled->trigger() && assembled->selector());
    // Exactly one applier per sample row, so looking at the front one below covers the whole row.
    ASSERT_EQ(assembled->appliers().size(), 1u);
    ASSERT_TRUE(assembled->appliers().front());
    triggers.insert(name(assembled->trigger()));
    selectors.insert(name(assembled->selector()));
    appliers.insert(name(assembled->appliers().front().get()));
  }
  // Every class the framework makes of any code.
  std::set<std::string> allTriggers, allSelectors, allAppliers;
  // Codes without a class return null and are skipped, and codes that share a class count once
  // because the sets hold class names. A class reachable only through a code above 1000 would not
  // be seen, so raise the bound when adding one.
  for (int32_t code = 0; code <= 1000; ++code) {
    if (auto part = AbilityTrigger::Create(static_cast<AbilityTrigger::Condition>(code)))
      allTriggers.insert(name(part.get()));
    if (auto part = AbilityTargetSelector::Create(static_cast<AbilityTargetSelector::Policy>(code)))
      allSelectors.insert(name(part.get()));
    if (auto part = AbilityEffectApplier::Create(static_cast<AbilityEffectApplier::Type>(code)))
      allAppliers.insert(name(part.get()));
  }
  // Equality works in both directions: a new trigger, selector or applier class fails the test
  // until a sample row uses it.
  EXPECT_EQ(triggers, allTriggers);
  EXPECT_EQ(selectors, allSelectors);
  EXPECT_EQ(appliers, allAppliers);
}

TEST_F(AbilityTemplateTest, PartsWithoutAClassAreLeftOutOnceLoggedAndTheRestBuilds) {
  LogCapture log;
  TemplateAbilityTable().Load(Row(kKind, 9991, {0, 1, 0, 0, 0}, 9992, 0,
                                  {{61, {0, 2, 1, 0, 0}}, {9993, {0, 2, 1, 0, 0}}, {1, {0, 4, 1, 1, 2}}}),
                              false);
  // The same row is built twice to show that a missing class is reported once per code and not
  // once per build.
  for (int i = 0; i < 2; ++i) {
    const auto ability = AbilityTemplate::Assemble(kKind, 1);
    ASSERT_TRUE(ability);
    EXPECT_FALSE(ability->trigger());
    EXPECT_FALSE(ability->selector());
    // Of the three appliers only type 1 is left. It becomes the first applier, so the stack limit
    // is its second value, 4, and not the 2 of those left out.
    ASSERT_EQ(ability->appliers().size(), 1u);
    EXPECT_EQ(ability->stackNumberLimit(), 4);
    ability->StoreArgs(0);
    EXPECT_EQ(ability->Params().size(), 5u);  // the applier's values only
  }
  // Two builds with two failing appliers each would give four messages if every failure were
  // logged; 2 means one for code 61 and one for code 9993.
  int unknown = 0;
  for (const auto& entry : log.Entries()) unknown += entry.message == "applier is null";
  EXPECT_EQ(unknown, 2);
  EXPECT_TRUE(log.Contains("trigger condition 9991"));
  EXPECT_TRUE(log.Contains("selector policy 9992"));

  // A row whose appliers all fail still builds; it stacks nothing and changes nothing.
  const auto empty = Build(Row(kKind, 401, {0, 1, 0, 0, 0}, 6, 0, {{9993, {0, 2, 1, 0, 0}}}), mOwner);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->stackNumberLimit(), 0);
  const size_t effects = mOwner->battleEffects().size();
  // The cast still counts as a firing with no applier left, and neither it nor the tick after it
  // adds an effect to the owner.
  empty->OnUltraTrigger(mUltra);
  empty->Tick(kFrame);
  EXPECT_EQ(empty->trigger()->triggerTimes(), 1);
  EXPECT_EQ(mOwner->battleEffects().size(), effects);
}

// The common gate on a trigger that fires on every ultra cast of the owner.
TEST_F(AbilityTemplateTest, TheGateAppliesCooldownMaximumAndChance) {
  struct Case {
    const char* name;
    std::array<float, 3> common;  // maximum times, chance, cooldown
    std::vector<double> draws;
    std::vector<float> times;  // battle time of each cast
    int fired;
    size_t drawn;
  };
  // With cooldown 5 the casts at 0, 5 and 10 fire: 4.9 is too early, while exactly 5 is enough. A
  // cooldown of 0.005 does not hold back three casts at the same moment. For chance 0.3 the draws
  // 0.2 and 0.1 pass while 0.5 and 0.9 fail. A chance of 1 or more takes no draw, which is why
  // those cases expect 0 drawn.
  const std::vector<Case> cases = {
      {"two at most", {2, 1, 0}, {}, {0, 0, 0, 0, 0}, 2, 0},
      {"no limit", {0, 1, 0}, {}, {0, 0, 0, 0, 0}, 5, 0},
      {"tiny cooldown is none", {0, 1.5f, 0.005f}, {}, {0, 0, 0}, 3, 0},
      {"cooldown 5", {0, 1, 5}, {}, {0, 1, 4.9f, 5, 6, 10}, 3, 0},
      {"chance 0.3", {0, 0.3f, 0}, {0.2, 0.5, 0.1, 0.9}, {0, 0, 0, 0}, 2, 4},
      // No draw once the maximum is reached.
      {"chance and maximum", {1, 0.3f, 0}, {0.5, 0.1, 0.0}, {0, 0, 0, 0}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases without draws still get one number to install; their expected consumption of 0 proves
    // that the gate never asked for it.
    auto random = ScriptedRandom::FromFractions(c.draws.empty() ? std::vector<double>{0.0} : c.draws);
    Random::Install(random);
    const auto ability = Build(Row(kKind, 401, {c.common[0], c.common[1], c.common[2], 0, 0}, 0, 0, {}), mOwner);
    ASSERT_TRUE(ability);
    for (const float time : c.times) {
      // The cooldown is measured on the mode's battle time, so the time has to be set before the
      // cast. No tick is needed between casts.
      mMode->mElapsedTime = time;
      ability->OnUltraTrigger(mUltra);
    }
    EXPECT_EQ(ability->trigger()->triggerTimes(), c.fired);
    EXPECT_EQ(random->Consumed(), c.drawn);
  }

  // A revive initialises the ability again; the maximum spans the whole battle.
  Random::Install(nullptr);
  const auto twice = Build(Row(kKind, 401, {2, 1, 0, 0, 0}, 0, 0, {}), mOwner);
  twice->OnUltraTrigger(mUltra);
  twice->OnUltraTrigger(mUltra);
  // Init must leave the count alone. If it were reset, the third cast would fire again and go past
  // the maximum of 2.
  twice->Init();
  twice->OnUltraTrigger(mUltra);
  EXPECT_EQ(twice->trigger()->triggerTimes(), 2);
}

// Each condition class on its hook: the events that count and those that do not. Every
// trigger is unlimited, certain and without cooldown; `fired` is the firings counted.
TEST_F(AbilityTemplateTest, EachConditionFiresOnItsOwnEventsOnly) {
  using Drive = std::function<void(AbilityTemplate&)>;
  // own0 and own1 are the fourth and fifth trigger values, whose meaning changes with the
  // condition: a period, a distance, or a filter type and its threshold. The drive sends the
  // events and fired is the total expected after all of them.
  struct Case {
    int32_t condition;
    float own0, own1;
    Drive drive;
    int fired;
  };
  // The drives capture these locals by reference and run only in the loop at the end, so the
  // locals have to stay in the same scope as the case list.
  BattlePawn* owner = mOwner;
  BattlePawn* ally = mAlly;
  BattlePawn* enemy = mEnemy;
  BattleAbility* autoAttack = &mAuto;
  BattleAbility* autoHeal = &mAutoHeal;
  BattleAbility* ultra = &mUltra;
  const auto damage = [](BattlePawn* from, BattlePawn* to, BattleAbility* by, DamageFlag flag = DamageFlag::None,
                         DamageType type = DamageType::None) {
    BattleDamage d = Damage(from, to, by);
    d.mDamageFlag = flag;
    d.mType = type;
    return d;
  };
  const auto heal = [owner](BattleAbility* by, bool critical) {
    BattleEffect e;
    e.mType = BattleEffectType::Heal;
    e.mInstigator = owner;
    e.mTarget = owner;
    e.mAbility = by;
    e.mCritical = critical;
    return e;
  };
  const auto taking = [](BattlePawn* from, BattleAbility* by, bool magic) {
    BattleDamageTakingCalc c;
    c.mInstigator = from;
    c.mAbility = by;
    c.mMagicDamage = magic;
    return c;
  };
  const auto calc = [](BattlePawn* to, BattleAbility* by) {
    BattleDamageCalc c;
    c.mTarget = to;
    c.mAbility = by;
    return c;
  };
  const std::vector<Case> cases = {
      {3, 3, 0,
       [&](AbilityTemplate& a) {
         // Period 3 over the hits: the third and the sixth fire. The last hit carries no ability,
         // which must be tolerated and add no firing.
         for (int i = 0; i < 7; ++i) {
           BattleDamage d = damage(owner, enemy, i == 6 ? nullptr : autoAttack);
           a.OnPreDealDamageOtherAbility(d);
         }
       },
       2},
      {4, 3, 0,
       [&](AbilityTemplate& a) {
         // Ultra and automatic hits alternate. Only the three automatic ones count towards the
         // period of 3, giving one firing; counting all six would give two.
         for (int i = 0; i < 6; ++i) {
           BattleDamage d = damage(owner, enemy, i % 2 ? autoAttack : ultra);
           a.OnPostDealDamageOtherAbility(d);
         }
       },
       1},
      {6, 2, 0,
       [&](AbilityTemplate& a) {
         // Only the two heals by the automatic heal count towards the period of 2. Heals by the
         // automatic attack and the ultra do not, or there would be two firings.
         for (BattleAbility* by : {autoHeal, autoAttack, autoHeal, ultra}) {
           BattleEffect e = heal(by, false);
           a.OnPostApplyHeal(e);
         }
       },
       1},
      {100, 0, 0,
       [&](AbilityTemplate& a) {
         // A critical hit counts both on the ability's own hook and on the one for other
         // abilities, hence 2, and it needs no ability in its record. The insignificant hit is
         // ignored although it is critical.
         BattleDamage crit = damage(owner, enemy, nullptr, DamageFlag::Critical);
         BattleDamage quiet = damage(owner, enemy, autoAttack, DamageFlag::Critical, DamageType::Insignificant);
         BattleDamage plain = damage(owner, enemy, autoAttack);
         a.OnPostDealDamage(crit);
         a.OnPostDealDamageOtherAbility(crit);
         a.OnPostDealDamageOtherAbility(quiet);
         a.OnPostDealDamage(plain);
         a.OnPostTakeDamage(crit);  // taken, not dealt
       },
       2},
      {201, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamage blocked = damage(enemy, owner, nullptr, DamageFlag::Blocked);
         a.OnPostTakeDamage(blocked);
         a.OnPostDealDamage(blocked);
       },
       1},
      {104, 0, 0,
       [&](AbilityTemplate& a) {
         // Both properties are needed: the heal has to be critical and has to come from the
         // automatic heal. A critical heal by the automatic attack does not count.
         BattleEffect critical = heal(autoHeal, true);
         BattleEffect plain = heal(autoHeal, false);
         BattleEffect byAttack = heal(autoAttack, true);
         a.OnPostApplyHeal(critical);
         a.OnPostApplyHeal(plain);
         a.OnPostApplyHeal(byAttack);
       },
       1},
      {203, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamage byUltra = damage(enemy, owner, ultra);
         BattleDamage none = damage(enemy, owner, nullptr);
         a.OnPostTakeDamage(byUltra);
         a.OnPostTakeDamage(none);
       },
       1},
      {204, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamage hit = damage(enemy, owner, nullptr);
         BattleDamage self = damage(owner, owner, nullptr);
         BattleDamage dodged = damage(enemy, owner, nullptr, DamageFlag::Dodged);
         BattleDamage immune = damage(ally, owner, nullptr, DamageFlag::Immune);
         for (BattleDamage* d : {&hit, &self, &dodged, &immune}) a.OnPostTakeDamage(*d);
       },
       1},
      {205, 0, 0,
       [&](AbilityTemplate& a) {
         // Unlike in the case before, a dodged hit counts here as long as an enemy made it. The
         // ally's hit and the insignificant one do not.
         BattleDamage hit = damage(enemy, owner, nullptr, DamageFlag::Dodged);
         BattleDamage friendly = damage(ally, owner, nullptr);
         BattleDamage quiet = damage(enemy, owner, nullptr, DamageFlag::None, DamageType::Insignificant);
         for (BattleDamage* d : {&hit, &friendly, &quiet}) a.OnPostTakeDamage(*d);
       },
       1},
      {300, 0, 0,
       [&](AbilityTemplate& a) {
         // The killer and the side of the dead unit both matter: an enemy killed by the ally and
         // an ally killed by the owner are ignored.
         BattleDamage mine = damage(owner, enemy, nullptr);
         BattleDamage theirs = damage(ally, enemy, nullptr);
         BattleDamage friendly = damage(owner, ally, nullptr);
         a.OnPawnDeath(*enemy, mine);
         a.OnPawnDeath(*enemy, theirs);
         a.OnPawnDeath(*ally, friendly);
       },
       1},
      {302, 0, 0,
       [&](AbilityTemplate& a) {
         // Here the killer does not matter: an enemy's death counts even when the record has no
         // instigator.
         BattleDamage theirs = damage(ally, enemy, nullptr);
         BattleDamage none = damage(nullptr, enemy, nullptr);
         a.OnPawnDeath(*enemy, theirs);
         a.OnPawnDeath(*enemy, none);
         a.OnPawnDeath(*ally, theirs);
       },
       2},
      {301, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamage none = damage(nullptr, owner, nullptr);
         a.OnSelfDeath(none);
       },
       1},
      {303, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamage d = damage(enemy, ally, nullptr);
         a.OnPawnDeath(*ally, d);
         a.OnPawnDeath(*enemy, d);
       },
       1},
      {401, 0, 0,
       [&](AbilityTemplate& a) {
         // This case and the next send both the start and the completion of the cast and expect
         // one firing, so a condition that listened to both hooks would show as 2.
         a.OnUltraTrigger(*ultra);
         a.OnUltraTriggerComplete(*ultra);
       },
       1},
      {402, 0, 0,
       [&](AbilityTemplate& a) {
         a.OnUltraTrigger(*ultra);
         a.OnUltraTriggerComplete(*ultra);
       },
       1},
      {403, 0, 0,
       [&](AbilityTemplate& a) {
         // A dodged ultra hit does not count, and neither does a hit by the automatic attack.
         BattleDamage hit = damage(owner, enemy, ultra);
         BattleDamage dodged = damage(owner, enemy, ultra, DamageFlag::Dodged);
         BattleDamage byAuto = damage(owner, enemy, autoAttack);
         for (BattleDamage* d : {&hit, &dodged, &byAuto}) a.OnPostDealDamageOtherAbility(*d);
       },
       1},
      {404, 0, 0,
       [&](AbilityTemplate& a) {
         BattleEffect fromUltra = heal(ultra, false);
         BattleEffect fromAuto = heal(autoHeal, false);
         a.OnPostApplyHeal(fromUltra);
         a.OnPostApplyHeal(fromAuto);
       },
       1},
      {500, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamageTakingCalc c = taking(enemy, nullptr, false);
         a.OnPreTakeDamageCalc(c);
       },
       1},
      {501, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamageTakingCalc byAuto = taking(enemy, autoAttack, false);
         BattleDamageTakingCalc byUltra = taking(enemy, ultra, false);
         a.OnPreTakeDamageCalc(byAuto);
         a.OnPreTakeDamageCalc(byUltra);
       },
       1},
      {502, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamageTakingCalc byAuto = taking(enemy, autoAttack, false);
         BattleDamageTakingCalc byUltra = taking(enemy, ultra, false);
         a.OnPreTakeDamageCalc(byAuto);
         a.OnPreTakeDamageCalc(byUltra);
       },
       1},
      {503, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamageTakingCalc physical = taking(enemy, nullptr, false);
         BattleDamageTakingCalc magic = taking(enemy, nullptr, true);
         a.OnPreTakeDamageCalc(physical);
         a.OnPreTakeDamageCalc(magic);
       },
       1},
      {504, 0, 0,
       [&](AbilityTemplate& a) {
         // Magic is sent twice so that the total of 2 can only come from the magic calcs; had the
         // physical one counted instead, it would be 1.
         BattleDamageTakingCalc physical = taking(enemy, nullptr, false);
         BattleDamageTakingCalc magic = taking(enemy, nullptr, true);
         a.OnPreTakeDamageCalc(physical);
         a.OnPreTakeDamageCalc(magic);
         a.OnPreTakeDamageCalc(magic);
       },
       2},
      // The enemy stands 5 from the owner, the far enemy 10, the ally 2.
      {505, 5, 0,
       [&](AbilityTemplate& a) {
         // The enemy stands exactly at the limit of 5. Of this distance condition and the next
         // only one may claim the limit itself, otherwise one of them would count both units and
         // reach 2. The third calc has no instigator to measure to and must be tolerated.
         BattleDamageTakingCalc close = taking(enemy, nullptr, false);
         BattleDamageTakingCalc far = taking(mFarEnemy, nullptr, false);
         BattleDamageTakingCalc none = taking(nullptr, nullptr, false);
         for (BattleDamageTakingCalc* c : {&close, &far, &none}) a.OnPreTakeDamageCalc(*c);
       },
       1},
      {506, 5, 0,
       [&](AbilityTemplate& a) {
         BattleDamageTakingCalc close = taking(enemy, nullptr, false);
         BattleDamageTakingCalc far = taking(mFarEnemy, nullptr, false);
         BattleDamageTakingCalc none = taking(nullptr, nullptr, false);
         for (BattleDamageTakingCalc* c : {&close, &far, &none}) a.OnPreTakeDamageCalc(*c);
       },
       1},
      {700, 2, 0,
       [&](AbilityTemplate& a) {
         for (BattleAbility* by : {autoAttack, ultra, autoAttack, autoAttack, autoAttack}) {
           BattleDamageCalc c = calc(enemy, by);
           a.OnPreDealDamageCalcOtherAbility(c);
         }
       },
       2},
      {701, 0, 0,
       [&](AbilityTemplate& a) {
         BattleDamageCalc byUltra = calc(enemy, ultra);
         BattleDamageCalc byAuto = calc(enemy, autoAttack);
         a.OnPreDealDamageCalcOtherAbility(byUltra);
         a.OnPreDealDamageCalcOtherAbility(byAuto);
         a.OnPreDealDamageCalc(byUltra);  // its own calcs do not count
       },
       1},
      // Filter 3: hit points strictly below 0.5 (the enemy is hurt, the far enemy not).
      {702, 3, 0.5f,
       [&](AbilityTemplate& a) {
         // own0 picks the filter and own1 is its threshold. The hurt enemy has 100 of 1000 hit
         // points, 0.1, and passes on both hooks; the far enemy is at full hit points and does
         // not.
         BattleDamageCalc hurt = calc(enemy, autoAttack);
         BattleDamageCalc whole = calc(mFarEnemy, autoAttack);
         a.OnPreDealDamageCalcOtherAbility(hurt);
         a.OnPreDealDamageCalc(hurt);
         a.OnPreDealDamageCalcOtherAbility(whole);
       },
       2},
      {703, 3, 0.5f,
       [&](AbilityTemplate& a) {
         // The filter lets all three calcs through, since the target is the hurt enemy each time.
         // The total is 2 because the kind of ability is checked as well on the hook for other
         // abilities, which rejects one of the first two.
         BattleDamageCalc byAuto = calc(enemy, autoAttack);
         BattleDamageCalc byUltra = calc(enemy, ultra);
         a.OnPreDealDamageCalcOtherAbility(byAuto);
         a.OnPreDealDamageCalcOtherAbility(byUltra);
         a.OnPreDealDamageCalc(byAuto);  // its own: only the filter counts
       },
       2},
      // A filter type without a class never fires.
      {702, 9, 0.5f,
       [&](AbilityTemplate& a) {
         BattleDamageCalc hurt = calc(enemy, autoAttack);
         a.OnPreDealDamageCalc(hurt);
       },
       0},
      {802, 0, 0,
       [&](AbilityTemplate& a) {
         // Both effects are accepted, since this condition only watches; one of the two counts as
         // a firing.
         BattleEffectApplier positive = Applier(*owner, BattleEffectType::MinAttackUp, 1);
         BattleEffectApplier negative = Applier(*owner, BattleEffectType::Poison, 1);
         EXPECT_TRUE(a.OnPreApplyBattleEffect(positive));
         EXPECT_TRUE(a.OnPreApplyBattleEffect(negative));
       },
       1},
  };
  // Brings the enemy to 0.1 of its hit points for the filter cases. It works after the case list
  // is written because the drives run only in the loop below.
  mEnemy->SetHPforcefully(100, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    // Each case gets a fresh ability, so its count starts at 0. With no appliers in the row, a
    // firing changes nothing that the next case could see.
    const auto ability = Build(Row(kKind, c.condition, {0, 1, 0, c.own0, c.own1}, 0, 0, {}), mOwner);
    ASSERT_TRUE(ability);
    c.drive(*ability);
    EXPECT_EQ(ability->trigger()->triggerTimes(), c.fired);
  }
}

TEST_F(AbilityTemplateTest, TimedConditionsCountOnTicks) {
  // A quarter is exact in binary, so sums of ticks hit 1.5, 2 and 3 seconds without rounding and
  // the tests can name the very tick that fires.
  constexpr float kQuarter = 0.25f;
  // Battle begin with delay 0.5: one attempt 1.5 s of ticks after the first entry.
  const auto begin = Build(Row(kKind, 1, {0, 1, 0, 0.5f, 0}, 0, 0, {}), mOwner);
  for (int i = 0; i < 8; ++i) begin->Tick(kQuarter);
  EXPECT_EQ(begin->trigger()->triggerTimes(), 0);  // no entry yet
  Events::Invoke(EventEnum::SkirmishEnter);
  // Five ticks make 1.25 s, one short of the delay plus one second; the sixth reaches 1.5 s and
  // fires. The eight ticks before the entry count for nothing.
  for (int i = 0; i < 5; ++i) begin->Tick(kQuarter);
  EXPECT_EQ(begin->trigger()->triggerTimes(), 0);
  begin->Tick(kQuarter);
  EXPECT_EQ(begin->trigger()->triggerTimes(), 1);
  Events::Invoke(EventEnum::SkirmishEnter);
  // Neither a second zone entry nor a new Init arms the condition again: five more seconds of
  // ticks leave the count at 1.
  begin->Init();
  for (int i = 0; i < 20; ++i) begin->Tick(kQuarter);
  EXPECT_EQ(begin->trigger()->triggerTimes(), 1);
  // Release has to drop the event handler, or the event would keep calling an ability that is
  // gone. A count of 0 also shows that the second Init left no extra handler behind.
  begin->Release();
  EXPECT_EQ(Events::HandlerCount(EventEnum::SkirmishEnter), 0);

  // Every 3 s of combat time, at once on the first tick in combat; the timer stands
  // still out of combat. An ally's hits: one firing per 2 s window of combat time.
  const auto every = Build(Row(kKind, 2, {0, 1, 0, 3, 1}, 0, 0, {}), mOwner);
  const auto allyHits = Build(Row(kKind, 103, {0, 1, 0, 2, 1}, 0, 0, {}), mOwner);
  BattleDamage allyHit = Damage(mAlly, mEnemy, nullptr);
  for (int i = 0; i < 4; ++i) every->Tick(kQuarter);
  EXPECT_EQ(every->trigger()->triggerTimes(), 0);
  EnterCombat(Spawn(50, 2, {-15, 0, -10}));
  // The enemy's target brings combat only at the next frame, so one step must run before the ticks
  // that are meant to count.
  Steps(1);
  ASSERT_TRUE(BattleStatics::inCombat());
  every->Tick(kQuarter);
  EXPECT_EQ(every->trigger()->triggerTimes(), 1);
  // Eleven ticks after the first firing make 2.75 s, still too early; the twelfth completes the 3
  // s.
  for (int i = 0; i < 11; ++i) every->Tick(kQuarter);
  EXPECT_EQ(every->trigger()->triggerTimes(), 1);
  every->Tick(kQuarter);
  EXPECT_EQ(every->trigger()->triggerTimes(), 2);

  allyHits->OnAllyDealDamage(allyHit);
  allyHits->OnAllyDealDamage(allyHit);
  EXPECT_EQ(allyHits->trigger()->triggerTimes(), 1);
  // The first hit opened the window, and seven ticks bring it to 1.75 s, so this third hit is
  // still swallowed. The eighth tick closes the window.
  for (int i = 0; i < 7; ++i) allyHits->Tick(kQuarter);
  allyHits->OnAllyDealDamage(allyHit);
  EXPECT_EQ(allyHits->trigger()->triggerTimes(), 1);
  allyHits->Tick(kQuarter);  // 2 s: the window closes
  BattleDamage quiet = allyHit;
  quiet.mType = DamageType::Insignificant;
  // An insignificant hit neither fires nor opens a new window; otherwise the ordinary hit right
  // after it would be refused.
  allyHits->OnAllyDealDamage(quiet);
  EXPECT_EQ(allyHits->trigger()->triggerTimes(), 1);
  allyHits->OnAllyDealDamage(allyHit);
  EXPECT_EQ(allyHits->trigger()->triggerTimes(), 2);
}

TEST_F(AbilityTemplateTest, DangerAndChargeConditionsWatchTheOwner) {
  // Once per life, at or below half the hit points.
  const auto danger = Build(Row(kKind, 5, {0, 1, 0, 0.5f, 0}, 0, 0, {}), mOwner);
  // 0.6 is above the threshold and does nothing; exactly 0.5 fires. The extra tick at the same hit
  // points shows that staying low does not fire again.
  mOwner->SetHPforcefully(600, 1000);
  danger->Tick(kFrame);
  mOwner->SetHPforcefully(500, 1000);
  danger->Tick(kFrame);
  danger->Tick(kFrame);
  EXPECT_EQ(danger->trigger()->triggerTimes(), 1);
  // Init arms the condition again but keeps the count. The hit points are still at 0.5, so the
  // next tick fires and the total becomes 2.
  danger->Init();  // a revive
  danger->Tick(kFrame);
  EXPECT_EQ(danger->trigger()->triggerTimes(), 2);

  // 30 charge gained since the last attempt; spending charge gains nothing.
  const auto charge = Build(Row(kKind, 400, {0, 1, 0, 30, 0}, 0, 0, {}), mOwner);
  int fired = 0;
  // Charge is compared from tick to tick and only rises add up. After the firing at 35, the fall
  // to 0 adds nothing, 0 to 29 adds 29, the unchanged 29 adds nothing, and the step to 30
  // completes the 30 needed.
  for (const float value : {20.0f, 35.0f, 0.0f, 29.0f, 29.0f, 30.0f}) {
    mOwner->SetCharge(value);
    charge->Tick(kFrame);
    fired = charge->trigger()->triggerTimes();
  }
  EXPECT_EQ(fired, 2);  // at 35 (35 gained) and at 30 (29 + 1 gained)
}

TEST_F(AbilityTemplateTest, DeadlyBlowsAndNegativeEffectsAreStoppedByTheirConditions) {
  // Above 50 % the owner survives a deadly blow, even while the cooldown runs.
  const auto survive = Build(Row(kKind, 600, {0, 1, 5, 0.5f, 0}, 0, 0, {}), mOwner);
  mOwner->SetHPforcefully(600, 1000);
  // Both blows land at the same battle time, so the second falls within the cooldown of 5: it is
  // still marked as unable to kill, but the count stays at 1. A new record per blow keeps the
  // first one's mark from passing to the second.
  for (int i = 0; i < 2; ++i) {
    BattleDamage blow = Damage(mEnemy, mOwner, nullptr, 5000);
    survive->OnPreTakeDamage(blow);
    EXPECT_TRUE(HasFlag(blow.mType, DamageType::CannotKill));
  }
  EXPECT_EQ(survive->trigger()->triggerTimes(), 1);
  // A hit of 10 against 600 hit points is not deadly and is left unmarked.
  BattleDamage graze = Damage(mEnemy, mOwner, nullptr, 10);
  survive->OnPreTakeDamage(graze);
  EXPECT_FALSE(HasFlag(graze.mType, DamageType::CannotKill));
  // At 0.4 the owner is below the threshold, so the same deadly blow goes through unmarked.
  mOwner->SetHPforcefully(400, 1000);
  BattleDamage blow = Damage(mEnemy, mOwner, nullptr, 5000);
  survive->OnPreTakeDamage(blow);
  EXPECT_FALSE(HasFlag(blow.mType, DamageType::CannotKill));

  // Block with chance 0.5 on every negative group: refused when the chance holds.
  Random::Install(ScriptedRandom::FromFractions({0.2, 0.7}));
  const auto block = Build(Row(kKind, 801, {0, 0.5f, 0, 0, 0}, 0, 0, {}), mOwner);
  const auto accept = Build(Row(kKind, 800, {0, 1, 0, 2, 0}, 0, 0, {}), mOwner);
  BattleEffectApplier poison = Applier(*mOwner, BattleEffectType::Poison, 5);
  BattleEffectApplier boon = Applier(*mOwner, BattleEffectType::MinAttackUp, 5);
  EXPECT_FALSE(block->OnPreApplyBattleEffect(poison));
  EXPECT_TRUE(block->OnPreApplyBattleEffect(poison));
  // A positive effect is let in and does not count as a firing.
  EXPECT_TRUE(block->OnPreApplyBattleEffect(boon));
  EXPECT_EQ(block->trigger()->triggerTimes(), 1);
  // This condition fires on the effect but does not stop it, so true and a count of 1 belong
  // together.
  EXPECT_TRUE(accept->OnPreApplyBattleEffect(poison));  // poison is damage over time: group 2
  EXPECT_EQ(accept->trigger()->triggerTimes(), 1);
}

TEST_F(AbilityTemplateTest, SkillTextsQuoteTheTemplatesPublishedValues) {
  TemplateAbilityTable().Load(Row(kKind, 2, {0, 0.25f, 0, 3, 1}, 7, 0, {{40, {0, 0, 2, 0.15f, 4}}}), false);
  // The percent form multiplies by 100 and adds a smaller percent sign, 0.25 becoming 25, while
  // the form ending in %d prints the 4 as a plain whole number. The row is published for slot 0,
  // whose names carry a 1, so s2_1 is unknown and its placeholder stays in the text as written.
  Localization::Load("gear_desc_80106=Every {t1_4} s, {t1_2%} chance: heals {a1_1_4%} for {a1_1_5%d} times{s2_1}");
  EXPECT_EQ(PawnHelper::GetSkillDesc(GearHelper::CreateWrapper(kKind, 1)),
            "Every 3 s, 25<size=85%>%</size> chance: heals 15<size=85%>%</size> for 4 times{s2_1}");
  Localization::Load("");
}

TEST_F(AbilityTemplateTest, StrictLoadingWritesWhatTheFrameworkBuildsOfEachKind) {
  TempFolder folder("template-describe");
  AppFolders::SetDataPath(folder / "data");
  // Strict loading is a global switch, turned on for this one load and off again before the first
  // check, so that a failing assertion cannot leave it on.
  Table::SetStrictLoading(true);
  TemplateAbilityTable().Load(Row(kKind, 401, {2, 0.5f, 3, 0, 0}, 6, 0, {{20, {1, 0, 4, 0, 0}}}), false);
  Table::SetStrictLoading(false);
  std::string written;
  // The result is written beside the data folder, not inside it.
  ASSERT_TRUE(Files::ReadText(folder / "TemplateAbilityParseResult.txt", written));
  // The table holds a single kind, so the whole file is that kind's description and one line
  // break.
  EXPECT_EQ(written, AbilityTemplate::Assemble(kKind, 1)->PrintSelf() + "\n");
  // The inner find gives the end of the first line and the outer one the end of the second, so
  // exactly the first two lines are compared.
  EXPECT_EQ(written.substr(0, written.find('\n', written.find('\n') + 1)),
            "Template Ability. Kind = 80106\n"
            "Trigger Condition=PreCastUltra MaxTriggerTimes=2 Possibility=0.5 CD=3 Arg0=0 Arg1=0");
  EXPECT_NE(written.find("Selector Policy=Self Arg0=0\n"), std::string::npos);
  // The applier's first two values print as the purge flag and the stack limit. Its third value,
  // 4, becomes Arg0, and the duration shown for this type is the same 4.
  EXPECT_NE(written.find("ApplierType=Silence CanBePurged=True StackLimit=0 Arg0=4 Arg1=0 Arg2=0 Duration=4\n"),
            std::string::npos);
}

}  // namespace
