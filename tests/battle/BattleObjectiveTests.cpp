// Objectives: the rout objective's verdict over key proxies, additional targets, the
// player's team and the time limit, in the order they are judged; the timed-survival
// deadline; the factory.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleWorldFixture.h"
#include "battle/BattleObjective.h"
#include "battle/EnemyProxy.h"
#include "battle/SkirmishZone.h"
#include "core/ABM.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "support/TempFolder.h"
#include "tables/Table.h"

namespace {

using Desc = DataStructure::BattlePawnProxyDesc;

// A unit that is down but reviving still counts as an enemy to beat; one that is neither alive nor
// reviving does not.
struct Target {
  bool alive;
  bool reviving;
};

struct RoutCase {
  // Doubles as the suffix of the test's name through the generator lambda, so gtest needs it
  // unique and free of spaces and dashes.
  const char* name;
  std::vector<int32_t> keyProxies;    // spawn counts of key-target proxies (below 1: endless)
  std::vector<int32_t> otherProxies;  // spawn counts of proxies that are no key target
  std::vector<Target> additional;     // team 2 units of team records
  // Needs at least one proxy in the same row, since the unit borrows the description of the first
  // one made.
  bool describedEnemyAlive;           // a living team 2 unit spawned from a description
  bool team1Alive;
  std::optional<float> timeLimit;
  float sinceKickoff;
  BattleResult expected;
};

class RoutObjective : public BattleWorldFixture, public ::testing::WithParamInterface<RoutCase> {
 protected:
  void SetUp() override {
    BattleWorldFixture::SetUp();
    StartSampleBundles(mPersistent);
    GameObject* zone = GameObject::Create("Zone");
    BoxCollider* box = zone->AddComponent<BoxCollider>();
    box->SetSize({20, 4, 20});
    box->SetIsTrigger(true);
    (void)zone->AddComponent<SkirmishZone>();
  }
  void TearDown() override {
    StopSampleBundles();
    BattleWorldFixture::TearDown();
  }

  void AddProxy(int32_t count, bool keyTarget) {
    auto desc = std::make_shared<Desc>();
    desc->mPawnKind = 101;
    desc->mSpawnCount = count;
    desc->mFirstSpawnDelay = 100.0f;  // nothing spawns during the test
    desc->mIsKeyTarget = keyTarget;
    auto proxy = std::make_shared<EnemyProxy>();
    // A failed ASSERT leaves only this helper, not the test. The proxy and its description are
    // then both left out, so the two vectors keep matching indices.
    ASSERT_TRUE(proxy->Setup(desc));
    mProxies.push_back(proxy);
    mDescs.push_back(desc);
  }

  TempFolder mPersistent{"objective"};
  std::vector<std::shared_ptr<EnemyProxy>> mProxies;
  std::vector<std::shared_ptr<Desc>> mDescs;
};

TEST_P(RoutObjective, Verdict) {
  const RoutCase& c = GetParam();
  for (int32_t count : c.keyProxies) AddProxy(count, true);
  for (int32_t count : c.otherProxies) AddProxy(count, false);
  // The flag has to be set before the step below, or the count would still take a fallen hero for
  // a living one.
  Spawn(1, 1, {0, 0, 0}).mAlive = c.team1Alive;
  int32_t id = 10;
  for (const Target& t : c.additional) {
    TestUnit& unit = Spawn(id++, 2, {0, 0, 0});
    unit.mAlive = t.alive;
    unit.mReviving = t.reviving;
  }
  if (c.describedEnemyAlive) Spawn(id++, 2, {0, 0, 0}).mProxyDesc = mDescs.at(0).get();
  Steps(1);  // the registry counts the teams

  auto objective = BattleObjective::Create(BattleObjectiveType::Rout);
  ASSERT_EQ(objective->type(), BattleObjectiveType::Rout);
  if (c.timeLimit) objective->SetTimeLimit(*c.timeLimit);
  LogCapture log;
  objective->Begin();
  EXPECT_TRUE(log.Contains("number of Enemy Proxys: " + std::to_string(mProxies.size())));
  const auto* rout = static_cast<const BattleObjectiveRout*>(objective.get());
  EXPECT_EQ(rout->enemyProxys().size(), mProxies.size());
  // Dead units are listed too: NoEnemyLeft has one fallen unit and expects one entry. Whether a
  // target still matters is judged in Evaluate.
  EXPECT_EQ(rout->additionTargets().size(), c.additional.size()) << "described units are left to their proxies";

  // A kick-off at 4 s rather than 0 shows that the limit runs from the kick-off: in
  // TimeLimitReachedExactly the clock reads 14 s, yet 14 - 4 = 10 does not exceed the limit of 10,
  // and the battle stays undecided.
  mMode->mKickoffTime = 4.0f;
  mMode->mElapsedTime = 4.0f + c.sinceKickoff;
  EXPECT_EQ(objective->Evaluate(), c.expected);
}

const Target kDead{false, false};
const Target kAlive{true, false};
const Target kReviving{false, true};
constexpr auto V = BattleResult::Victory;
constexpr auto D = BattleResult::Defeat;
constexpr auto U = BattleResult::Undecided;

// The rows fix the order of judgement. The time limit comes first, so TimeLimitBeforeTheLastEnemy
// is a defeat with no enemy left; then the enemies, so LastEnemyAndLastHeroFallTogether is a
// victory with no hero left; the player's team comes last. Endless proxies add nothing to the
// spawns still to come: {-3, 1} leaves 1 and keeps the battle undecided, where a plain sum would
// be -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutObjective,
    ::testing::Values(RoutCase{"NoEnemyLeft", {}, {}, {kDead}, false, true, {}, 10.0f, V},
                      RoutCase{"KeyProxyWithSpawnsToCome", {2}, {}, {}, false, true, {}, 10.0f, U},
                      RoutCase{"OnlyProxiesThatAreNoKeyTarget", {}, {3}, {}, false, true, {}, 10.0f, V},
                      RoutCase{"EndlessKeyProxyCountsAsNone", {-3, 1}, {}, {}, false, true, {}, 10.0f, U},
                      RoutCase{"EndlessKeyProxyAlone", {-3}, {}, {}, false, true, {}, 10.0f, V},
                      RoutCase{
                          "RevivingTargetKeepsTheBattleGoing", {}, {}, {kDead, kReviving}, false, true, {}, 10.0f, U},
                      RoutCase{"DescribedUnitIsNoAdditionalTarget", {}, {3}, {}, true, true, {}, 10.0f, V},
                      RoutCase{"LastEnemyAndLastHeroFallTogether", {}, {}, {kDead}, false, false, {}, 10.0f, V},
                      RoutCase{"HeroesFallen", {}, {}, {kAlive}, false, false, {}, 10.0f, D},
                      RoutCase{"TimeLimitBeforeTheLastEnemy", {}, {}, {kDead}, false, true, 9.5f, 10.0f, D},
                      RoutCase{"TimeLimitReachedExactly", {}, {}, {kAlive}, false, true, 10.0f, 10.0f, U}),
    [](const ::testing::TestParamInfo<RoutCase>& info) { return std::string(info.param.name); });

class TimedSurvival : public BattleWorldFixture {};

TEST_F(TimedSurvival, HoldsOutUntilTheDeadlineUnlessTheTeamFallsOrTimeRunsOut) {
  TestUnit& hero = Spawn(1, 1, {0, 0, 0});
  Steps(1);
  auto objective = BattleObjective::Create(BattleObjectiveType::TimedSurvival);
  ASSERT_EQ(objective->type(), BattleObjectiveType::TimedSurvival);
  // Set before Begin, which fixes the deadline as the clock at that moment plus the objective's
  // duration.
  mMode->mElapsedTime = 10.0f;
  objective->Begin();
  EXPECT_FLOAT_EQ(static_cast<const BattleObjectiveTimedSurvival*>(objective.get())->deadline(),
                  BattlePersistentInfo::objectiveDuration() + 10.0f);
  const float deadline = BattlePersistentInfo::objectiveDuration() + 10.0f;

  {
    LogCapture log;
    mMode->mElapsedTime = deadline - 90.0f;
    EXPECT_EQ(objective->Evaluate(), BattleResult::Undecided);
    EXPECT_TRUE(log.Contains("Time remaining 90"));
  }
  {
    LogCapture log;  // moved by 2 s only: no new line
    mMode->mElapsedTime = deadline - 88.0f;
    EXPECT_EQ(objective->Evaluate(), BattleResult::Undecided);
    EXPECT_FALSE(log.Contains("Time remaining"));
  }
  // No time is left at exactly the deadline, and that already wins.
  mMode->mElapsedTime = deadline;
  EXPECT_EQ(objective->Evaluate(), BattleResult::Victory);

  hero.mAlive = false;
  Steps(1);
  EXPECT_EQ(objective->Evaluate(), BattleResult::Defeat) << "a fallen team loses even at the deadline";
  hero.mAlive = true;
  Steps(1);
  // The hero stands again, so only the limit can cause the defeat: with the kick-off at 0, the
  // clock at the deadline is past 5 s.
  objective->SetTimeLimit(5.0f);
  mMode->mKickoffTime = 0.0f;
  mMode->mElapsedTime = deadline;
  EXPECT_EQ(objective->Evaluate(), BattleResult::Defeat) << "the time limit comes first";
}

// Runs without the battle world fixture, so this type has to give its verdict with no units set
// up; and with no SetTimeLimit call the limit does not count as exceeded.
TEST(BattleObjectiveFactory, OtherTypesNeverDecide) {
  auto objective = BattleObjective::Create(BattleObjectiveType::Nothing);
  EXPECT_EQ(objective->type(), BattleObjectiveType::Nothing);
  EXPECT_EQ(dynamic_cast<BattleObjectiveRout*>(objective.get()), nullptr);
  objective->Begin();
  EXPECT_EQ(objective->Evaluate(), BattleResult::Undecided);
  EXPECT_FALSE(objective->IsTimeLimitExceeded());
}

}  // namespace
