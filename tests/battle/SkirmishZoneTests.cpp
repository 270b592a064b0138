// Skirmish zones and enemy proxies: the box test in the zone's own space, proxies
// joining every zone that holds them, the spawn schedule on frame counts (the first
// spawn during the pre-battle phases, then every interval, none after the battle), the
// registry's time factors by the enemies alive, endless proxies, a model still loading,
// the preloaded unit, and an enemy whose model the bundles lack.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "BattleWorldFixture.h"
#include "battle/EnemyProxy.h"
#include "battle/SkirmishZone.h"
#include "core/ABM.h"
#include "platform/AssetBundle.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "support/TempFolder.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"

namespace {

using Desc = DataStructure::BattlePawnProxyDesc;

// Builds a fresh description on each call, which matters to the preloader test, where units are
// found by description object and not by equal contents. Delay and interval are in seconds; a
// count of 0 describes an endless proxy.
std::shared_ptr<Desc> MakeDesc(int32_t count, float delay, float interval, const glm::vec3& position = {0, 0, 0}) {
  auto desc = std::make_shared<Desc>();
  desc->mPawnKind = 101;
  desc->mSpawnCount = count;
  desc->mFirstSpawnDelay = delay;
  desc->mSpawnInterval = interval;
  desc->mSpawnPosition = position;
  return desc;
}

class SkirmishTest : public BattleWorldFixture {
 protected:
  void SetUp() override {
    BattleWorldFixture::SetUp();
    StartSampleBundles(mPersistent);
    // Records the destination instead of changing scene, so a test can check whether a failed
    // set-up asked for the castle.
    BattleStatics::SetCastleLoader([this](int32_t destination) { mCastleLoads.push_back(destination); });
  }
  void TearDown() override {
    // One test raises this to 6. The setting is static and outlives the fixture, so it goes back
    // to 1 for the tests that follow.
    AssetBundle::SetAsyncFrames(1);
    Table::ClearAll();
    ABM::Clear();
    AppFolders::Reset();
    BattleWorldFixture::TearDown();
  }

  // Places and turns the object and gives it its trigger box before the zone component joins.
  // Tests create their zones before their proxies, because a proxy joins zones during its own
  // set-up.
  SkirmishZone* Zone(const glm::vec3& position, const glm::vec3& size, float yaw = 0.0f) {
    GameObject* object = GameObject::Create("Zone");
    object->transform().SetPosition(position);
    object->transform().SetRotation(Transform::EulerToQuat({0.0f, yaw, 0.0f}));
    BoxCollider* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return object->AddComponent<SkirmishZone>();
  }
  // Setup attaches the proxy to the existing zones and starts its model request. A failure is
  // reported, but the proxy is still returned and the test goes on.
  std::shared_ptr<EnemyProxy> Proxy(std::shared_ptr<Desc> desc) {
    auto proxy = std::make_shared<EnemyProxy>();
    EXPECT_TRUE(proxy->Setup(std::move(desc)));
    return proxy;
  }
  // Steps until the proxy's model request has finished.
  void WaitForModel(const EnemyProxy& proxy) {
    // The limit of 20 frames turns a load that hangs into a failure. Tests that enter a zone call
    // this beforehand, so the frames spent waiting do not run the spawn timer.
    for (int i = 0; i < 20 && !proxy.assetRequest()->finished(); ++i) Steps(1);
    ASSERT_TRUE(proxy.assetRequest()->finished());
  }

  // Destroyed with the fixture, after TearDown, so it still exists when AppFolders::Reset runs.
  TempFolder mPersistent{"skirmish"};
  std::vector<int32_t> mCastleLoads;
};

TEST_F(SkirmishTest, ZoneContainsPointsOfItsTurnedBoxFacesIncluded) {
  SkirmishZone* zone = Zone({10, 0, 0}, {4, 2, 6}, 90.0f);
  // With the centre raised to y = 1 and a height of 2, the box spans local y from 0 to 2, x from
  // -2 to 2 and z from -3 to 3.
  zone->gameObject().GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
  const glm::mat4 toWorld = zone->transform().localToWorldMatrix();
  struct Case {
    glm::vec3 local;
    bool inside;
  };
  // The cases pair points on a face, an edge or a corner with points 0.01 beyond a face. The local
  // point (0, 2, 3) also proves the turn: it lands 3 from the zone along world x, where an
  // unturned box would reach only 2.
  const Case cases[] = {
      {{0, 1, 0}, true},   {{2, 1, 0}, true},      {{2.01f, 1, 0}, false}, {{0, 2, 3}, true},
      {{-2, 0, -3}, true}, {{0, 2.01f, 0}, false}, {{0, 1, 3.01f}, false}, {{0, -0.01f, 0}, false},
  };
  for (const Case& c : cases) {
    const glm::vec3 world = glm::vec3(toWorld * glm::vec4(c.local, 1.0f));
    EXPECT_EQ(zone->Contains(world), c.inside) << c.local.x << " " << c.local.y << " " << c.local.z;
  }
}

TEST_F(SkirmishTest, ProxiesJoinEveryZoneHoldingTheirSpawnPosition) {
  // The zones span x from -5 to 5 and from 3 to 13. A proxy at x = 4 lies in the overlap and joins
  // both, 12 lies in the east one alone, and 40 in neither.
  SkirmishZone* west = Zone({0, 0, 0}, {10, 4, 10});
  SkirmishZone* east = Zone({8, 0, 0}, {10, 4, 10});
  ASSERT_EQ(BattleStatics::skirmishes().size(), 2u);
  auto both = Proxy(MakeDesc(1, 0, 0, {4, 0, 0}));  // on the west face, inside the east
  auto eastOnly = Proxy(MakeDesc(1, 0, 0, {12, 0, 0}));
  auto none = Proxy(MakeDesc(1, 0, 0, {40, 0, 0}));
  ASSERT_EQ(west->enemyProxys().size(), 1u);
  EXPECT_EQ(west->enemyProxys()[0], both);
  ASSERT_EQ(east->enemyProxys().size(), 2u);
  EXPECT_EQ(east->enemyProxys()[0], both);
  EXPECT_EQ(east->enemyProxys()[1], eastOnly);
  EXPECT_EQ(none->desc().mSpawnPosition, glm::vec3(40, 0, 0));  // no stage layout: unchanged
}

TEST_F(SkirmishTest, ProxySpawnsWhenItsZoneIsCurrentThenEveryIntervalUntilItsCount) {
  SkirmishZone* zone = Zone({0, 0, 0}, {20, 4, 20});
  auto proxy = Proxy(MakeDesc(3, 0, 5));
  mMode->mState = BattleState::Countdown;
  Steps(30);
  EXPECT_TRUE(proxy->spawns().empty());  // no current zone yet
  WaitForModel(*proxy);

  BattleStatics::EnterSkirmishZone(zone);
  Steps(1);  // due at once, even before the battle starts
  ASSERT_EQ(proxy->spawns().size(), 1u);
  EXPECT_FALSE(static_cast<TestUnit*>(proxy->spawns()[0].Get())->mLocked);
  EXPECT_EQ(proxy->spawns()[0].Get()->battleInfo().mTeam, 2);
  Steps(200);  // the pre-battle phases tick with 0
  EXPECT_EQ(proxy->spawns().size(), 1u);

  mMode->mState = BattleState::InProgress;  // not in combat: factor 1
  // 79 frames make 4.9375 s, one frame short of the interval. 1/16 is exact in binary, so the sum
  // gathers no rounding error and the spawn falls exactly on frame 80.
  Steps(79);
  EXPECT_EQ(proxy->spawns().size(), 1u);
  Steps(1);  // 80 frames of 1/16 s: 5 s
  EXPECT_EQ(proxy->spawns().size(), 2u);
  Steps(80);
  EXPECT_EQ(proxy->spawns().size(), 3u);
  // 25 s, enough for five more intervals, yet the count of 3 is used up.
  Steps(400);
  EXPECT_EQ(proxy->spawns().size(), 3u);
  EXPECT_EQ(BattleStatics::NumLivingPawnsOfTeam(2), 3);

  // The count less the dead, not the spawns still to come: all three are out and it still reads 3.
  // Each death below lowers it by one.
  EXPECT_EQ(proxy->remaining(), 3);
  EXPECT_TRUE(zone->HasRemainingEnemy());
  for (std::size_t i = 0; i < 3; ++i) {
    static_cast<TestUnit*>(proxy->spawns()[i].Get())->mAlive = false;
    EXPECT_EQ(proxy->remaining(), 2 - static_cast<int32_t>(i));
  }
  EXPECT_FALSE(zone->HasRemainingEnemy());
}

TEST_F(SkirmishTest, RegistryScalesSpawnTimeByTheEnemiesAliveInRealCombat) {
  SkirmishZone* zone = Zone({0, 0, 0}, {20, 4, 20});
  // The long delay keeps the timer far from zero, so no spawn resets it between the two readings.
  auto proxy = Proxy(MakeDesc(1, 1000, 0));
  WaitForModel(*proxy);
  BattleStatics::EnterSkirmishZone(zone);
  Spawn(1, 1, {0, 0, 0});
  std::vector<TestUnit*> enemies;
  for (int32_t i = 0; i < 10; ++i) {
    TestUnit& enemy = Spawn(10 + i, 2, {1, 0, 0});
    enemy.mHasTarget = true;
    enemies.push_back(&enemy);
  }
  // Outside combat the factor would be 1, so the clash and two frames come first to bring about
  // real combat.
  BattleStatics::RegisterClash();
  Steps(2);
  ASSERT_TRUE(BattleStatics::inRealCombat());

  // Fewer living enemies make the timer run faster. A frame of 0.0625 s takes 0.003125 s off it
  // with ten alive and 0.625 s with none.
  const std::pair<int, float> cases[] = {{10, 0.05f}, {9, 0.2f}, {5, 0.5f}, {3, 1.0f}, {2, 5.0f}, {0, 10.0f}};
  for (const auto& [living, factor] : cases) {
    for (int i = 0; i < 10; ++i) enemies[static_cast<std::size_t>(i)]->mAlive = i < living;
    Steps(1);  // the counts the next frame's spawning reads
    const float before = proxy->timer();
    Steps(1);
    EXPECT_NEAR(before - proxy->timer(), factor * kFrame, 1e-4f) << living << " living";
    // With no enemy left the zone's enemy to come keeps the fight on.
    EXPECT_TRUE(BattleStatics::inCombat());
  }

  mMode->mState = BattleState::EndPending;  // after the battle nothing ticks
  const float before = proxy->timer();
  Steps(5);
  EXPECT_EQ(proxy->timer(), before);
}

TEST_F(SkirmishTest, EndlessProxyKeepsSpawningAndNeverCountsAsEnemiesLeft) {
  SkirmishZone* zone = Zone({0, 0, 0}, {20, 4, 20});
  auto proxy = Proxy(MakeDesc(0, 0, 1));
  WaitForModel(*proxy);
  BattleStatics::EnterSkirmishZone(zone);
  // The first frame spawns one, then each 16 frames, 1 s, bring another: 1 + 4 = 5.
  Steps(1 + 16 * 4);
  EXPECT_EQ(proxy->spawns().size(), 5u);
  EXPECT_EQ(proxy->remaining(), 0);
  static_cast<TestUnit*>(proxy->spawns()[1].Get())->mAlive = false;
  // 0 less one dead gives -1, so HasRemainingEnemy has to treat a negative number as none left,
  // even with four units alive.
  EXPECT_EQ(proxy->remaining(), -1);
  EXPECT_FALSE(zone->HasRemainingEnemy());
  EXPECT_FALSE(zone->IsCombatZone());
  // A living unit with a target is what makes this a combat zone; units merely standing there did
  // not.
  static_cast<TestUnit*>(proxy->spawns()[2].Get())->mHasTarget = true;
  EXPECT_TRUE(zone->IsCombatZone());
}

TEST_F(SkirmishTest, ProxyWaitingForItsModelSpawnsInTheFirstTickAfterTheLoad) {
  // Set before the proxy is created, so that its model request takes several frames.
  AssetBundle::SetAsyncFrames(6);
  SkirmishZone* zone = Zone({0, 0, 0}, {20, 4, 20});
  auto proxy = Proxy(MakeDesc(2, 0.5f, 5));
  // Ticked by hand: the zone is never entered, so the engine steps only advance the load and leave
  // the timer alone.
  zone->TickSpawnEnemy(1.0f);  // the timer runs out before the model is there
  Steps(1);
  ASSERT_FALSE(proxy->assetRequest()->finished());
  zone->TickSpawnEnemy(1.0f);
  EXPECT_TRUE(proxy->spawns().empty());
  EXPECT_LT(proxy->timer(), 0.0f);
  WaitForModel(*proxy);
  // A tick of 0 is enough, since the timer stayed overdue while the model loaded. The new interval
  // starts at the full 5 s; the lateness is not taken off it.
  zone->TickSpawnEnemy(0.0f);
  EXPECT_EQ(proxy->spawns().size(), 1u);
  EXPECT_EQ(proxy->timer(), 5.0f);
}

TEST_F(SkirmishTest, PreloadedUnitServesTheFirstSpawnOnly) {
  auto first = MakeDesc(2, 0, 1);
  auto twin = MakeDesc(2, 0, 1);  // equal contents, another description
  BattlePersistentInfo::AddEnemyProxy(first);
  BattlePersistentInfo::AddEnemyProxy(twin);
  BattlePersistentInfo::AddEnemyProxy(nullptr);
  BattlePreLoader* preloader = mBattle->AddComponent<BattlePreLoader>();
  ASSERT_EQ(BattlePreLoader::Instance.Get(), preloader);
  LogCapture log;
  preloader->LoadAll();
  // The second call must add nothing, or four units would be spawned below instead of two.
  preloader->LoadAll();
  EXPECT_TRUE(log.Contains("common effect loaded"));
  ASSERT_EQ(mMode->mSpawned.size(), 2u);  // once per description, the null one ignored
  EXPECT_TRUE(mMode->mSpawned[0]->mLocked);
  BattlePawnView* held = preloader->AllocateBattlePawn(*first);
  EXPECT_EQ(held, mMode->mSpawned[0].get());
  // Since the preloader hands out the same unit again when asked, the proxy itself must use it for
  // its first spawn only. Otherwise both entries in its spawns would be one unit.
  EXPECT_EQ(preloader->AllocateBattlePawn(*first), held);  // it stays kept
  EXPECT_EQ(preloader->AllocateBattlePawn(*twin), mMode->mSpawned[1].get());
  EXPECT_EQ(preloader->AllocateBattlePawn(*MakeDesc(2, 0, 1)), nullptr);

  SkirmishZone* zone = Zone({0, 0, 0}, {20, 4, 20});
  auto proxy = Proxy(first);
  WaitForModel(*proxy);
  BattleStatics::EnterSkirmishZone(zone);
  Steps(1);
  ASSERT_EQ(proxy->spawns().size(), 1u);
  EXPECT_EQ(proxy->spawns()[0].Get(), held);
  EXPECT_FALSE(mMode->mSpawned[0]->mLocked);
  Steps(16);
  ASSERT_EQ(proxy->spawns().size(), 2u);
  EXPECT_EQ(proxy->spawns()[1].Get(), mMode->mSpawned[2].get());  // spawned afresh
  EXPECT_FALSE(mMode->mSpawned[2]->mLocked);

  // Takes effect at once, without a step, so Instance already reads null on the next line. The
  // preloader pointer is dead from here on.
  Object::DestroyImmediate(&preloader->gameObject());
  EXPECT_EQ(BattlePreLoader::Instance.Get(), nullptr);
}

TEST_F(SkirmishTest, EnemyWithoutAModelEndsTheSetUp) {
  LogCapture log;
  auto unknown = MakeDesc(1, 0, 0);
  unknown->mPawnKind = 9999;
  // Built by hand because the Proxy helper expects Setup to succeed.
  auto proxy = std::make_shared<EnemyProxy>();
  EXPECT_FALSE(proxy->Setup(unknown));
  EXPECT_FALSE(std::make_shared<EnemyProxy>()->Setup(unknown));  // a second failure leaves no second time
  EXPECT_EQ(mCastleLoads, (std::vector<int32_t>{0}));
  EXPECT_TRUE(log.Contains("battle set-up ends"));
  // With a count of 1 and no delay, a proxy that had been set up would be due in this very tick.
  proxy->Tick(1.0f);  // and it spawns nothing afterwards
  EXPECT_TRUE(proxy->spawns().empty());
}

}  // namespace
