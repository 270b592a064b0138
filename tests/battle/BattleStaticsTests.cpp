// The battle registry: team queries over a scripted field (identity, teams, liveness,
// exclusion, the shared result list, the two range queries), units that die as engine
// objects, the combat state over a scripted fight (engagement, clash, Defensive chapters,
// zones with enemies to come, the enter and exit events), the spawn factor table, the
// shared calculation records, what persists from one battle to the next, and leaving.

#include <gtest/gtest.h>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "BattleWorldFixture.h"
#include "battle/SkirmishZone.h"
#include "model/BattleMode.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/Table.h"

namespace {

using PawnList = BattleStatics::PawnList;

// Reduces a query result to its ids in list order, so comparing with a vector checks order and
// duplicates as well as membership. Ids need not be unique: two units sharing id 3 come out as {3,
// 3}.
std::vector<int32_t> StaticsIds(const PawnList& list) {
  std::vector<int32_t> ids;
  for (const BattlePawnView* pawn : list) ids.push_back(pawn->battleInfo().mID);
  return ids;
}

// Counts the skirmish events raised on the bus.
struct SkirmishEvents {
  void OnEnter() { ++enters; }
  void OnExit() { ++exits; }
  int enters = 0;
  int exits = 0;
};

class BattleStaticsTest : public BattleWorldFixture {};

TEST_F(BattleStaticsTest, TeamQueriesKeepSpawnOrderAndPickByTeamAndLife) {
  Spawn(1, 1, {0, 0, 0});
  Spawn(2, 1, {1, 0, 0}).mAlive = false;
  Spawn(3, 2, {2, 0, 0});
  Spawn(4, 2, {3, 0, 0}).mAlive = false;
  Spawn(3, 2, {4, 0, 0});  // a second unit with id 3

  // mUnits holds the spawned units in spawn order from index 0, so the two units with id 3 are
  // mUnits[2] and mUnits[4]. Comparing addresses is what tells them apart.
  EXPECT_EQ(BattleStatics::GetPawn(3), &mUnits[2]);  // the earlier spawned one
  EXPECT_EQ(BattleStatics::GetPawn(99), nullptr);

  // The last argument asks for living units only: with true, dead unit 2 drops out of team 1, and
  // with false it comes back in its spawn place.
  EXPECT_EQ(StaticsIds(BattleStatics::GetListOfPawnInTeam(1, true)), (std::vector<int32_t>{1}));
  EXPECT_EQ(StaticsIds(BattleStatics::GetListOfPawnInTeam(1, false)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(StaticsIds(BattleStatics::GetListOfPawnNotInTeam(1, true)), (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(StaticsIds(BattleStatics::GetListOfPawnNotInTeam(2, false)), (std::vector<int32_t>{1, 2}));

  PawnList own{&mUnits[4]};  // cleared before it is filled
  // The excluded unit is matched by pointer, not by id. mUnits[2] is left out while mUnits[4],
  // which also has id 3, stays, and false lets dead unit 4 in, giving {4, 3}.
  BattleStatics::GetListOfPawnInTeam(2, own, false, &mUnits[2]);
  EXPECT_EQ(StaticsIds(own), (std::vector<int32_t>{4, 3}));
  BattleStatics::GetListOfPawnNotInTeam(2, own, true);
  EXPECT_EQ(StaticsIds(own), (std::vector<int32_t>{1}));

  // The list-returning forms share one list: a later query overwrites an earlier result.
  const PawnList& first = BattleStatics::GetListOfPawnInTeam(1, false);
  // After this call the reference named first reads team 2's ids, although it was filled for team
  // 1. A caller that needs two results at once must copy the first or use the form that fills its
  // own list.
  const PawnList& second = BattleStatics::GetListOfPawnInTeam(2, false);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(StaticsIds(first), (std::vector<int32_t>{3, 4, 3}));

  // A despawn removes the unit it points to, not every unit with that id. GetPawn(3) then falls
  // through to the later unit, and five entries become four.
  Events::Invoke<BattlePawnView*>(EventEnum::PawnDespawn, static_cast<BattlePawnView*>(&mUnits[2]));
  EXPECT_EQ(BattleStatics::GetPawn(3), &mUnits[4]);
  EXPECT_EQ(BattleStatics::pawns().size(), 4u);
}

TEST_F(BattleStaticsTest, InRangeQueryReachesEnemiesNearTheTeamUnlessStrict) {
  Spawn(1, 1, {0, 0, 0});
  Spawn(2, 1, {12, 0, 5});  // 5 from the far enemy
  Spawn(3, 2, {12, 0, 0});  // 12 from the position
  Spawn(4, 2, {9, 0, 0});   // 9 from the position
  Spawn(5, 2, {5, 0, 0}).mAlive = false;
  Spawn(6, 2, {40, 0, 0});                 // near no one
  Spawn(7, 1, {40, 0, 3}).mAlive = false;  // a dead ally brings nobody in range

  PawnList list;
  // The range argument is a squared distance: 100 means 10 units. The strict form measures from
  // the given position alone, so enemy 4 is in (9 * 9 = 81) and enemy 3 is out (12 * 12 = 144).
  BattleStatics::GetListOfInRangePawnNotInTeam(1, {0, 0, 0}, 100.0f, list, true);
  EXPECT_EQ(StaticsIds(list), (std::vector<int32_t>{4}));
  // Without strict, a living ally near the enemy also counts. Ally 2 stands 5 from enemy 3 (25 <
  // 100) and brings it in, while enemy 6 stays out because the ally 3 units away from it is dead.
  // The result keeps spawn order, not order of distance.
  BattleStatics::GetListOfInRangePawnNotInTeam(1, {0, 0, 0}, 100.0f, list, false);
  EXPECT_EQ(StaticsIds(list), (std::vector<int32_t>{3, 4}));
  // This form takes the strict flag before the range, the other way round from the form that fills
  // a list. Bool and float convert to each other silently, so swapped arguments would still
  // compile.
  EXPECT_EQ(StaticsIds(BattleStatics::GetListOfInRangePawnNotInTeam(1, {0, 0, 0}, false, 100.0f)),
            (std::vector<int32_t>{3, 4}));
  // Strictly closer: an enemy exactly at the range is out.
  BattleStatics::GetListOfInRangePawnNotInTeam(1, {0, 0, 0}, 81.0f, list, true);
  EXPECT_TRUE(list.empty());
}

TEST_F(BattleStaticsTest, CombatRangeQueryMeasuresHeightAndDistanceFromTheCentre) {
  struct Case {
    glm::vec3 position;
    bool inRange;
  };
  // The cases sit close to both limits. A height difference of 6.9 passes and 7 fails, above or
  // below. For distance, (12, 15.9) passes at about 19.92 (144 + 252.81 = 396.81) and exactly 20
  // fails. Comparisons with NaN are false, so a position holding one must end up out of range, not
  // slip through.
  const Case cases[] = {
      {{19.0f, 0.0f, 0.0f}, true},          {{19.0f, 8.0f, 0.0f}, false},  // 19 away but 8 higher
      {{10.0f, 6.9f, 0.0f}, true},          {{10.0f, -7.0f, 0.0f}, false}, {{0.0f, 0.0f, 20.0f}, false},
      {{12.0f, 0.0f, 15.9f}, true},         {{0.0f, 7.0f, 0.0f}, false},   {{0.0f, std::nanf(""), 0.0f}, false},
      {{std::nanf(""), 0.0f, 0.0f}, false},
  };
  // The id is the case's index plus 10, and the expected list below is built by the same rule in
  // the same order, so a wrong entry points straight back to its case.
  for (std::size_t i = 0; i < std::size(cases); ++i) Spawn(static_cast<int32_t>(i) + 10, 2, cases[i].position);
  Spawn(99, 1, {0, 0, 0});
  // Near the centre but dead, and spawned last. It is missing from the living-only query and comes
  // at the end of the list once the dead are allowed.
  Spawn(98, 2, {1, 0, 0}).mAlive = false;

  PawnList list;
  BattleStatics::GetListOfInCambatRangePawnNotInTeam(1, true, list);
  std::vector<int32_t> expected;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].inRange) expected.push_back(static_cast<int32_t>(i) + 10);
  }
  EXPECT_EQ(StaticsIds(list), expected);
  BattleStatics::GetListOfInCambatRangePawnNotInTeam(1, false, list);
  expected.push_back(98);
  EXPECT_EQ(StaticsIds(list), expected);
}

TEST_F(BattleStaticsTest, UnitsThatAreDestroyedLeaveTheQueries) {
  // Unlike the units made by Spawn, this one is a component on an engine object, so it can be
  // destroyed while the registry still lists it.
  GameObject* object = GameObject::Create("Unit");
  UnitComponent* unit = object->AddComponent<UnitComponent>();
  unit->At(5, 2, {0, 0, 0});
  Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(unit));
  Spawn(6, 2, {1, 0, 0});
  ASSERT_EQ(BattleStatics::GetPawn(5), unit);

  Object::DestroyImmediate(object);  // gone without a despawn
  // Checked before any step runs: the queries must pass over a destroyed unit at once. The size of
  // the registry's own list is checked after a step.
  EXPECT_EQ(BattleStatics::GetPawn(5), nullptr);
  EXPECT_EQ(StaticsIds(BattleStatics::GetListOfPawnInTeam(2, false)), (std::vector<int32_t>{6}));
  Steps(1);
  EXPECT_EQ(BattleStatics::pawns().size(), 1u);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(2), 1);
}

TEST_F(BattleStaticsTest, TeamStatisticsCountLivingAndRevivingMembers) {
  Spawn(1, 1, {0, 0, 0});
  Spawn(2, 1, {4, 0, 2});
  // Not alive but reviving, so it still counts as a member of the team, both in the number of the
  // living and in the average position.
  TestUnit& reviving = Spawn(3, 1, {8, 0, 4});
  reviving.mAlive = false;
  reviving.mReviving = true;
  Spawn(4, 1, {100, 0, 0}).mAlive = false;
  Steps(1);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(1), 3);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(2), 0);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(3), 0);
  // Units 1, 2 and 3 average to x = (0 + 4 + 8) / 3 = 4 and z = (0 + 2 + 4) / 3 = 2. Counting dead
  // unit 4 at x = 100 would move x to 28.
  EXPECT_EQ(BattleStatics::GetAverageAllyPosition(1), glm::vec3(4, 0, 2));
  // A team without members gives the zero vector, so callers never get the result of a division by
  // zero.
  EXPECT_EQ(BattleStatics::GetAverageAllyPosition(2), glm::vec3(0));
  EXPECT_EQ(BattleStatics::GetAverageAllyPosition(3), glm::vec3(0));
}

class CombatStateTest : public BattleWorldFixture {
 protected:
  void SetUp() override {
    BattleWorldFixture::SetUp();
    Events::Subscribe(EventEnum::SkirmishEnter, mEvents, &SkirmishEvents::OnEnter);
    Events::Subscribe(EventEnum::SkirmishExit, mEvents, &SkirmishEvents::OnExit);
  }
  void TearDown() override {
    // The Defensive chapter test loads a layout table, which is global. Clearing it keeps its row
    // from reaching later tests.
    Table::ClearAll();
    BattleWorldFixture::TearDown();
  }
  // Builds a zone with a trigger box and a separate radius. The combat radius comes from the
  // radius field (18 in the scripted fight), not from the size of the box.
  SkirmishZone* Zone(const glm::vec3& position, float radius) {
    GameObject* object = GameObject::Create("Zone");
    object->transform().SetPosition(position);
    BoxCollider* box = object->AddComponent<BoxCollider>();
    box->SetSize({10, 4, 10});
    box->SetIsTrigger(true);
    SkirmishZone* zone = object->AddComponent<SkirmishZone>();
    zone->radius = radius;
    return zone;
  }

  std::shared_ptr<SkirmishEvents> mEvents = std::make_shared<SkirmishEvents>();
};

TEST_F(CombatStateTest, AScriptedFightEntersAndLeavesCombat) {
  SkirmishZone* zone = Zone({0, 0, 30}, 18.0f);
  // The zone is entered by a direct call, so the test does not depend on a unit touching the
  // trigger box.
  BattleStatics::EnterSkirmishZone(zone);
  TestUnit& hero = Spawn(1, 1, {0, 0, 20});
  TestUnit& enemy = Spawn(2, 2, {0, 0, 30});
  Steps(1);
  EXPECT_FALSE(BattleStatics::inCombat());  // the enemy has not engaged yet

  // The player side counts as engaged while alive: one enemy with a target is enough.
  enemy.mHasTarget = true;
  Steps(1);
  EXPECT_TRUE(BattleStatics::inCombat());
  EXPECT_FALSE(BattleStatics::inRealCombat());
  EXPECT_EQ(BattleStatics::centerOfCombat(), glm::vec3(0, 0, 30));
  EXPECT_EQ(BattleStatics::combatRadius(), 18.0f);
  EXPECT_EQ(mEvents->enters, 1);

  LogCapture log;
  // Registered twice on purpose: the state changes once, so the log must hold a single "clash =
  // true" line. The capture is created first so that it sees that line.
  BattleStatics::RegisterClash();
  BattleStatics::RegisterClash();
  EXPECT_TRUE(BattleStatics::inRealCombat());
  enemy.mHasTarget = false;  // engagement no longer matters once in combat
  Steps(1);
  EXPECT_TRUE(BattleStatics::inCombat());

  // With the last enemy dead, the next step leaves combat and puts back the clash flag, the centre
  // and the radius together, raising one exit event.
  enemy.mAlive = false;
  Steps(1);
  EXPECT_FALSE(BattleStatics::inCombat());
  EXPECT_FALSE(BattleStatics::clashed());
  EXPECT_EQ(BattleStatics::centerOfCombat(), glm::vec3(0));
  EXPECT_EQ(BattleStatics::combatRadius(), 0.0f);
  EXPECT_EQ(mEvents->exits, 1);
  int clashLines = 0;
  for (const auto& entry : log.Entries()) clashLines += entry.message == "clash = true" ? 1 : 0;
  EXPECT_EQ(clashLines, 1);
  EXPECT_TRUE(log.Contains("clash = false"));

  // A clash alone starts combat again while both sides live.
  Spawn(3, 2, {0, 0, 31});
  // The new enemy has no target, so engagement cannot be what starts this fight. The zone entered
  // at the top is still in force, which is why a second enter event is raised.
  BattleStatics::RegisterClash();
  Steps(1);
  EXPECT_TRUE(BattleStatics::inCombat());
  EXPECT_EQ(mEvents->enters, 2);
  (void)hero;
}

TEST_F(CombatStateTest, WithoutAZoneCombatStartsQuietly) {
  Spawn(1, 1, {0, 0, 0});
  // One engaged enemy is enough to start combat, but with no zone entered there is no enter event
  // and the radius stays 0.
  Spawn(2, 2, {0, 0, 5}).mHasTarget = true;
  Steps(1);
  EXPECT_TRUE(BattleStatics::inCombat());
  EXPECT_EQ(mEvents->enters, 0);
  EXPECT_EQ(BattleStatics::combatRadius(), 0.0f);
}

TEST_F(CombatStateTest, ADefensiveChapterStaysInCombatWhenEveryEnemyDies) {
  // The row's id must match the one passed to SetBattleInfo below, since the side of the battle is
  // looked up from it. The assertion after that stops the test if the lookup gives anything but
  // Defensive.
  ChapterLayoutTable().Load("8000001 100 bundle stage layout path camera 2\n", false);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Arena, 8000001);
  ASSERT_EQ(BattlePersistentInfo::offensiveOrDefensive(), OffensiveOrDefensive::Defensive);
  Spawn(1, 1, {0, 0, 0});
  TestUnit& enemy = Spawn(2, 2, {0, 0, 5});
  enemy.mHasTarget = true;
  Steps(1);
  ASSERT_TRUE(BattleStatics::inCombat());
  enemy.mAlive = false;
  // In the scripted fight above one step is enough to leave combat after the last enemy dies.
  // Three steps here also catch an exit that comes late.
  Steps(3);
  EXPECT_TRUE(BattleStatics::inCombat());
  EXPECT_EQ(mEvents->exits, 0);
}

// A Defensive battle never leaves combat by itself (its combat state stays once one side
// is gone): the next battle's registry starts out of combat, not where the last ended,
// and with the shared records at their defaults.
TEST_F(CombatStateTest, TheNextBattleSceneStartsOutOfCombatWithEmptyLists) {
  SkirmishZone* zone = Zone({0, 0, 0}, 15.0f);
  BattleStatics::EnterSkirmishZone(zone);
  Spawn(1, 1, {0, 0, 0});
  Spawn(2, 2, {0, 0, 5}).mHasTarget = true;
  BattleStatics::RegisterClash();
  Steps(1);
  ASSERT_TRUE(BattleStatics::inRealCombat());
  // Values that differ from the defaults, written so that anything carried over into the next
  // registry shows up in the checks at the end.
  BattleStatics::reusableBattleDamageTakingCalc().mDefense = 7.0f;
  BattleStatics::reusableBattleEffectApplier().mCriticalRate = 0.11f;

  // The statics must be empty as soon as the registry is destroyed, so these checks run without a
  // step in between.
  Object::DestroyImmediate(mBattle);
  EXPECT_TRUE(BattleStatics::pawns().empty());
  EXPECT_TRUE(BattleStatics::skirmishes().empty());
  EXPECT_EQ(BattleStatics::currentZone(), nullptr);
  EXPECT_EQ(BattleStatics::battleMode(), nullptr);

  GameObject* next = GameObject::Create("Battle");
  (void)next->AddComponent<BattleStatics>();
  // No step has run since the component was added, so the clean state comes from creating the
  // registry and not from its first update.
  EXPECT_FALSE(BattleStatics::inCombat());
  EXPECT_FALSE(BattleStatics::inRealCombat());
  EXPECT_EQ(BattleStatics::combatRadius(), 0.0f);
  // Nor does it read the shared records as the last battle left them: a filler that
  // leaves a field alone (a passive's applier, its critical rate) would roll with it.
  EXPECT_EQ(BattleStatics::reusableBattleDamageTakingCalc().mDefense, 0.0f);
  // Fetching the applier resets some flags but leaves other values such as mInputValue as they
  // were, so a leftover rate has to be cleared when the registry is created.
  EXPECT_EQ(BattleStatics::reusableBattleEffectApplier().mCriticalRate, 0.0f);
  EXPECT_EQ(BattleStatics::currentZone(), nullptr);
}

TEST(BattleStaticsFactors, SpawnFactorFallsAsMoreEnemiesLive) {
  // The pairs stand on both sides of the steps in the table: 2 living enemies still give 5 and 3
  // give 1, 9 give 0.2 and 10 give 0.05. Negative counts share the value of 0.
  const std::pair<int32_t, float> cases[] = {{-1, 10.0f}, {0, 10.0f}, {1, 5.0f}, {2, 5.0f}, {3, 1.0f},   {4, 1.0f},
                                             {5, 0.5f},   {7, 0.5f},  {8, 0.2f}, {9, 0.2f}, {10, 0.05f}, {40, 0.05f}};
  for (const auto& [enemies, factor] : cases) EXPECT_EQ(BattleStatics::SkirmishSpawnFactor(enemies), factor) << enemies;
}

TEST_F(BattleStaticsTest, SharedRecordsAreOneInstanceEachResetAsDocumented) {
  auto& applier = BattleStatics::reusableBattleEffectApplier();
  applier.mCritical = true;
  applier.mCanBeDeflected = false;
  applier.mNoVisualEffect = true;
  applier.mStackValueWhenTimeSpanExtended = true;
  applier.mInputValue = 42.0f;
  // The fetch itself does the reset. Because both names refer to one record, code still holding
  // the earlier reference sees its flags change too.
  auto& again = BattleStatics::reusableBattleEffectApplier();
  EXPECT_EQ(&again, &applier);
  EXPECT_FALSE(again.mCritical);
  EXPECT_TRUE(again.mCanBeDeflected);
  EXPECT_FALSE(again.mNoVisualEffect);
  EXPECT_FALSE(again.mStackValueWhenTimeSpanExtended);
  EXPECT_EQ(again.mInputValue, 42.0f);  // the rest is as the last user left it

  // The second applier is a separate record with a different reset: fetching it clears mCritical
  // but keeps mStackValueWhenTimeSpanExtended, which the first one clears.
  auto& second = BattleStatics::reusableBattleEffectApplier2();
  EXPECT_NE(&second, &applier);
  second.mStackValueWhenTimeSpanExtended = true;
  second.mCritical = true;
  EXPECT_TRUE(BattleStatics::reusableBattleEffectApplier2().mStackValueWhenTimeSpanExtended);
  EXPECT_FALSE(BattleStatics::reusableBattleEffectApplier2().mCritical);

  TestUnit attacker(100.0f, 100.0f);
  attacker.mAttributes.mMinAttack = 10.0f;
  attacker.mAttributes.mMaxAttack = 14.0f;
  attacker.mAttributes.mCriticalRate = 0.25f;
  attacker.mAttributes.mCriticalDamageRate = 0.5f;
  attacker.mAttributes.mCriticalRateFixedBonus = 0.05f;
  attacker.mAttributes.mAccuracy = 0.9f;
  attacker.mAttributes.mTargetBlockRateReduction = 0.1f;
  attacker.mMagic = true;
  auto& calc = BattleStatics::GetReusableBattleDamageCalc(attacker, 1.5f);
  calc.mType = DamageType::Fixed;
  calc.mContactDamage = true;
  calc.mDamageFaction = 3.0f;
  calc.mBonusDamageMakingUp = 0.4f;
  calc.mTarget = reinterpret_cast<BattlePawn*>(&attacker);
  // A second fetch copies the attacker's attributes and the new multiplier, and clears the type,
  // contact flag, faction value and bonus dirtied above.
  auto& next = BattleStatics::GetReusableBattleDamageCalc(attacker, 2.0f);
  EXPECT_EQ(&next, &calc);
  EXPECT_EQ(next.mType, DamageType::None);
  EXPECT_FALSE(next.mContactDamage);
  EXPECT_EQ(next.mDamageFaction, 0.0f);
  EXPECT_EQ(next.mBonusDamageMakingUp, 0.0f);
  EXPECT_EQ(next.mSkillMultiplier, 2.0f);
  EXPECT_EQ(next.mMinAttack, 10.0f);
  EXPECT_EQ(next.mMaxAttack, 14.0f);
  EXPECT_EQ(next.mCriticalRate, 0.25f);
  EXPECT_EQ(next.mCriticalDamageRate, 0.5f);
  EXPECT_EQ(next.mCriticalRateFixedBonus, 0.05f);
  EXPECT_EQ(next.mAccuracy, 0.9f);
  EXPECT_EQ(next.mTargetBlockRateReduction, 0.1f);
  EXPECT_TRUE(next.mMagicDamage);
  // The target survives the reset, so a caller that does not set it works with the previous one.
  // The cast pointer serves here as an address to compare.
  EXPECT_EQ(next.mTarget, reinterpret_cast<BattlePawn*>(&attacker));  // the caller's to set

  BattleStatics::reuseableDamagePort().mDamage = 9.0f;
  // Fetching the port wipes it, so a caller must keep the reference while filling it. The
  // multiplier goes back to 1, not 0, which leaves a product unchanged.
  EXPECT_EQ(BattleStatics::reuseableDamagePort().mDamage, 0.0f);
  EXPECT_EQ(BattleStatics::reuseableDamagePort().mSkillMultiplier, 1.0f);
}

TEST_F(BattleStaticsTest, ExitBattleDestroysTheRootCancelsTimersAndLoadsTheCastle) {
  GameObject* root = GameObject::Create("BattlePersistentRoot");
  root->SetTag("BattlePersistentRoot");
  GameObject* battle = GameObject::Create("Battle2");
  (void)battle->AddComponent<BattleStatics>();
  // Adding the registry moved its object under the tagged root, so destroying the root takes the
  // battle with it.
  EXPECT_EQ(battle->parent(), root);

  std::vector<int32_t> loads;
  // Stands in for loading the castle and records the destination, so the test can check both the
  // value and the number of calls.
  BattleStatics::SetCastleLoader([&loads](int32_t destination) { loads.push_back(destination); });
  bool fired = false;
  TimerEvents::Add(0.5f, TimerEvents::Callback([&fired] { fired = true; }), true);
  BattleStatics::RegisterClash();

  BattleStatics::ExitBattle(true, 4);
  // Enough steps for the timer to come due had it survived the exit; without them fired would be
  // false either way.
  Steps(16);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(BattleStatics::clashed());
  EXPECT_EQ(loads, (std::vector<int32_t>{4}));
  EXPECT_EQ(GameObject::FindWithTag("BattlePersistentRoot"), nullptr);

  // With the first argument false the loader is not called, so the count stays at 1. The call must
  // also cope with the root already being gone.
  BattleStatics::ExitBattle(false, 0);  // nothing left to destroy, no castle asked
  EXPECT_EQ(loads.size(), 1u);
}

}  // namespace
