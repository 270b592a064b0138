// The battle mode's spawning: the player team in formation on the sample stage, enemies
// from their descriptions, guild bosses, and heroes the tables do not know.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattlePawnFixture.h"
#include "battle/PlayerSpawn.h"
#include "battle/StageLayout.h"
#include "battle/pawn/BattlePawn.h"
#include "core/CoreComponents.h"
#include "model/PawnView.h"
#include "tables/GuildChapterTable.h"

namespace {

// A mode whose frame does nothing: the test calls the spawning operations itself.
class SpawnMode : public BattleModeBase {
 protected:
  // Because the base class's Update is not called, the frames stepped by the fixture do not run
  // it, and the tests decide when a unit is spawned.
  void Update() override {}
};

// Counts the units the bus announces.
struct SpawnLog {
  // Holds the units in the order they were announced, without owning them. The tests index into
  // it, so they assert the size first.
  std::vector<BattlePawnView*> spawned;
  void On(BattlePawnView* pawn) { spawned.push_back(pawn); }
};

class BattleSpawningTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    RegisterCoreComponents();
    SceneManager::SetSceneRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Scenes");
    Events::Subscribe(EventEnum::PawnSpawn, mLog, &SpawnLog::On);
  }
  // Undoes SetUp in reverse: the scene root is cleared before the base fixture takes down what it
  // built.
  void TearDown() override {
    SceneManager::SetSceneRoot({});
    BattlePawnFixture::TearDown();
  }

  // The battle scene of the sample Offensive chapter with its stage laid out, and a mode
  // woken beside it as a mode scene's object would be.
  SpawnMode* EnterSampleStage() {
    // The battle info is set before the scene is loaded, so that it is in place for whatever wakes
    // with the scene.
    BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1001);
    SceneManager::LoadScene("Battle");
    Steps(1);
    mMode = GameObject::Create("BattleModeCampaign")->AddComponent<SpawnMode>();
    // Stops as soon as the layout is ready, or after 200 steps without reporting a failure. A test
    // that depends on the layout therefore has to assert ready() itself.
    for (int i = 0; i < 200 && !(BattleStatics::stageLayout() && BattleStatics::stageLayout()->ready()); ++i) Steps(1);
    return mMode;
  }

  static BattlePersistentInfo::Member Slot(int32_t kind) { return Hero(kind, {40101}); }

  std::shared_ptr<SpawnLog> mLog = std::make_shared<SpawnLog>();
  // Set by EnterSampleStage and null until then; the tests that create their own mode leave it
  // unused.
  SpawnMode* mMode = nullptr;
};

TEST_F(BattleSpawningTest, PlayerTeamStandsInFormationAtItsSpawnPointWithCarriedOverHitPoints) {
  // Slots 1 and 3 hold nothing to spawn, so two units are expected. Ids count the units that were
  // spawned, giving 1 and 2, while mIndexInTeam keeps the slot, giving 0 and 2.
  BattlePersistentInfo::SetPlayerTeam(BattlePersistentInfo::Team{Slot(101), nullptr, Slot(102), Slot(0)});
  // The fractions are matched by slot, not by id. Slot 2 reads entry 2 and starts at half its hit
  // points; reading by its id of 2 would land on entry 1 and leave it full.
  BattlePersistentInfo::SetPlayerHpPercents(BattlePersistentInfo::Fractions{0.0f, 1.0f, 0.5f, 1.0f});
  SpawnMode* mode = EnterSampleStage();
  ASSERT_EQ(BattleStatics::battleMode(), mode) << "the mode joins the battle scene's registry";
  const StageLayout* layout = BattleStatics::stageLayout();
  ASSERT_TRUE(layout && layout->ready());
  const PlayerSpawn* spawn = layout->GetSpawnForTeam(1);
  ASSERT_NE(spawn, nullptr);

  mode->SpawnPlayerPawns();
  ASSERT_EQ(mLog->spawned.size(), 2u) << "empty slots and kind 0 take no unit";
  const auto* first = dynamic_cast<BattlePawn*>(mLog->spawned[0]);
  const auto* third = dynamic_cast<BattlePawn*>(mLog->spawned[1]);
  ASSERT_TRUE(first && third);
  EXPECT_EQ(first->battleInfo().mID, 1);
  EXPECT_EQ(first->battleInfo().mIndexInTeam, 0);
  EXPECT_EQ(third->battleInfo().mID, 2);
  EXPECT_EQ(third->battleInfo().mIndexInTeam, 2);
  EXPECT_EQ(third->battleInfo().mTeam, 1);
  // The formation offset of slot 2 is (2.88, 0, -2.88) in the spawn point's own space, and
  // TransformPoint carries it into the world with the spawn's rotation. Slot 0 has no offset and
  // stands on the spawn point.
  const glm::vec3 expected = spawn->transform().TransformPoint(glm::vec3(0.9f, 0.0f, -0.9f) * 3.2f);
  EXPECT_NEAR(glm::distance(third->position(), expected), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(first->position(), spawn->transform().position()), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(first->hitpoints(), 1.0f) << "a carried-over fraction of 0 leaves 1 hit point";
  EXPECT_FLOAT_EQ(third->hitpoints(), third->attributes().mMaxHitpoints * 0.5f);
  EXPECT_EQ(BattleStatics::pawns().size(), 2u);
  EXPECT_EQ(mode->pawnCount(), 2);
}

TEST_F(BattleSpawningTest, EnemyDescriptionsTakeTheirFractionDefaultGearAndLock) {
  auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  desc->mID = 7;
  desc->mPawnKind = 102;
  desc->mLevel = 12;
  desc->mRarity = 2;
  desc->mSpawnPosition = {4.0f, 0.0f, 6.0f};
  desc->mSpawnOrientation = 90.0f;
  // No stage is loaded here: an enemy takes its position from its description, not from a spawn
  // point.
  SpawnMode* mode = GameObject::Create("Mode")->AddComponent<SpawnMode>();

  struct Case {
    BattlePersistentInfo::Fractions hp;
    bool locked;
    float fraction;  // of the maximum; negative: full
  };
  const std::vector<Case> cases = {
      {{1, 1, 1, 1, 1, 1, 0.25f}, false, 0.25f},  // id 7 reads entry 6
      {{0.5f, 0.5f}, true, -1.0f},                // shorter: full hit points
  };
  int32_t expectedId = 0;
  for (const Case& c : cases) {
    // Set anew before each spawn, because the fractions are applied while the unit is being
    // created.
    BattlePersistentInfo::SetEnemyHpPercents(c.hp);
    mLog->spawned.clear();
    BattlePawnView* view = mode->SpawnFromPawnProxyDesc(desc, 2, c.locked);
    auto* pawn = dynamic_cast<BattlePawn*>(view);
    ASSERT_NE(pawn, nullptr);
    // The unit's id comes from the mode's own running count, 1 and then 2, and not from the
    // description's 7. The description's id serves to find the hit point entry. A locked unit uses
    // up an id as well.
    EXPECT_EQ(pawn->battleInfo().mID, ++expectedId);
    EXPECT_EQ(pawn->battleInfo().mIndexInTeam, -1);
    // Compares addresses: the unit must refer to the very description it was spawned from, not to
    // an equal one.
    EXPECT_EQ(pawn->proxyDesc(), desc.get());
    EXPECT_EQ(pawn->wrapper()->level(), 12);
    EXPECT_EQ(pawn->lockedSincePreLoad(), c.locked);
    EXPECT_EQ(mLog->spawned.size(), c.locked ? 0u : 1u) << "a locked unit is not announced";
    EXPECT_NEAR(glm::distance(pawn->position(), desc->mSpawnPosition), 0.0f, 1e-5f);
    const float maximum = pawn->attributes().mMaxHitpoints;
    EXPECT_FLOAT_EQ(pawn->hitpoints(), c.fraction < 0 ? maximum : maximum * c.fraction);
    // The kind's default gear, as many as the row names.
    const auto row = PawnTable::Get(102);
    // Counts the positive gear ids among the first mNumDefaultGears entries. The second bound
    // keeps the loop inside the array if the row names more gears than it has room for.
    std::size_t defaults = 0;
    for (int32_t i = 0; i < row->mNumDefaultGears && i < static_cast<int32_t>(row->mDefaultGear.size()); ++i)
      defaults += row->mDefaultGear[static_cast<std::size_t>(i)] > 0 ? 1 : 0;
    // At least, not exactly: the check leaves room for gears beyond the default ones.
    EXPECT_GE(pawn->listOfGears().size(), defaults);
  }
}

TEST_F(BattleSpawningTest, GuildBossKeepsWhatTheGuildLeftAndNothingElseIsTouched) {
  const auto chapter = GuildChapterTable::Get(4001001);
  ASSERT_TRUE(chapter);
  // The progression is the damage already dealt to the boss, so a value 250 short of its hit
  // points must leave 250. The maximum still comes from the chapter, not from the unit's kind.
  BattlePersistentInfo::SetBattleProgression(chapter->mBossHitPoints - 250);
  BattlePersistentInfo::SetBattleInfo(BattleMode::GuildChapter, 4001001);
  SpawnMode* mode = GameObject::Create("Mode")->AddComponent<SpawnMode>();
  auto boss = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  boss->mID = 1;
  boss->mPawnKind = 103;
  boss->mLevel = 30;
  boss->mIsBoss = true;
  // A copy of the boss description in which only the flag changes, so a difference in hit points
  // can only come from mIsBoss.
  auto minion = std::make_shared<DataStructure::BattlePawnProxyDesc>(*boss);
  minion->mIsBoss = false;

  auto* pawn = dynamic_cast<BattlePawn*>(mode->SpawnFromPawnProxyDesc(boss, 2, false));
  ASSERT_NE(pawn, nullptr);
  EXPECT_FLOAT_EQ(pawn->hitpoints(), 250.0f);
  EXPECT_FLOAT_EQ(pawn->attributes().mMaxHitpoints, static_cast<float>(chapter->mBossHitPoints));

  // Here the remainder would be -5, and the boss is expected to start with 10 hit points instead.
  BattlePersistentInfo::SetBattleProgression(chapter->mBossHitPoints + 5);  // the guild already won
  pawn = dynamic_cast<BattlePawn*>(mode->SpawnFromPawnProxyDesc(boss, 2, false));
  ASSERT_NE(pawn, nullptr);
  EXPECT_FLOAT_EQ(pawn->hitpoints(), 10.0f) << "a boss with nothing left still spawns";

  // The guild's progress applies only to a boss on team 2. A minion on team 2 and a boss on team 1
  // both start full, and as the progression is still past the boss's total, applying it by mistake
  // would show up as 10 hit points.
  for (const int32_t team : {2, 1}) {
    const auto& desc = team == 2 ? minion : boss;
    pawn = dynamic_cast<BattlePawn*>(mode->SpawnFromPawnProxyDesc(desc, team, false));
    ASSERT_NE(pawn, nullptr);
    EXPECT_FLOAT_EQ(pawn->hitpoints(), pawn->attributes().mMaxHitpoints) << "team " << team;
  }
}

TEST_F(BattleSpawningTest, HeroesWithoutATableRowAreLeftOutWithoutAnId) {
  // The unknown kind sits in the first slot, so a wrongly consumed id would show: the hero in slot
  // 1 must get id 1 while keeping index 1.
  BattlePersistentInfo::SetPlayerTeam(BattlePersistentInfo::Team{Slot(999999), Slot(101)});
  SpawnMode* mode = EnterSampleStage();
  mode->SpawnPlayerPawns();
  ASSERT_EQ(mLog->spawned.size(), 1u);
  EXPECT_EQ(mLog->spawned[0]->battleInfo().mID, 1);
  EXPECT_EQ(mLog->spawned[0]->battleInfo().mIndexInTeam, 1);

  auto unknown = std::make_shared<DataStructure::BattlePawnProxyDesc>();
  unknown->mPawnKind = 999999;
  EXPECT_EQ(mode->SpawnFromPawnProxyDesc(unknown, 2, false), nullptr);
  // The refused description returned null and must not raise the count, which still holds just the
  // one hero.
  EXPECT_EQ(mode->pawnCount(), 1);
}

}  // namespace
