#pragma once
// Base fixture of the battle world tests: an engine with the battle's component types,
// a battle object carrying a scripted battle mode and the registry it attaches, units that raise
// PawnSpawn like the fighting unit does, and the registry's statics emptied before and
// after each test. Frames step 1/16 s, exact in binary. StartSampleBundles serves the
// packed sample bundles with the hero and chapter layout tables loaded from them.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattlePreLoader.h"
#include "battle/BattleStatics.h"
#include "core/ABM.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TimerEvents.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/AppFolders.h"
#include "platform/Asset.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/SceneManager.h"
#include "support/BattleTestViews.h"
#include "support/TempFolder.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"

// A unit that is an engine object: destroying it is what a handle must notice.
class UnitComponent : public Component, public TestUnit {
 public:
  UnitComponent() : TestUnit(100.0f, 100.0f) {}
};

// A battle mode whose state and time the test sets: its frame step does nothing, so the
// state machine stays where the test put it. Spawned units are kept here and raised on
// the bus.
class ScriptedBattleMode : public BattleModeBase {
 public:
  ScriptedBattleMode() {
    mState = BattleState::InProgress;
    mDeltaTime = 1.0f / 16.0f;
  }
  using BattleModeBase::mDeltaTime;
  using BattleModeBase::mElapsedTime;
  using BattleModeBase::mKickoffTime;
  using BattleModeBase::mPaused;
  using BattleModeBase::mState;

  void SpawnPlayerPawns() override {}
  BattlePawnView* SpawnFromPawnProxyDesc(std::shared_ptr<const DataStructure::BattlePawnProxyDesc> desc, int32_t team,
                                         bool locked) override {
    auto& unit = mSpawned.emplace_back(std::make_unique<TestUnit>(100.0f, 100.0f));
    unit->At(static_cast<int32_t>(mSpawned.size()) + 100, team, desc->mSpawnPosition);
    unit->mLocked = locked;
    unit->mSharedDesc = desc;
    unit->mProxyDesc = desc.get();
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, unit.get());
    return unit.get();
  }

  std::deque<std::unique_ptr<TestUnit>> mSpawned;

 protected:
  void Update() override {}
};

// The set-up record keeps its side through Clear; a test starts from an Offensive one.
inline void ResetBattleRecord() {
  ChapterLayoutTable().Load("1 1 bundle stage layout path camera 1\n", false);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1);
  BattlePersistentInfo::Clear();
  Table::ClearAll();
}

// Starts the bundle manager over data/StreamingAssets, kept across scene loads as the
// entrance keeps it, and loads PawnData and ChapterLayoutData from the packed tables.
// The caller clears the tables, the manager and the folders afterwards (StopSampleBundles).
inline void StartSampleBundles(const TempFolder& persistent) {
  AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
  AppFolders::SetPersistentDataPath(persistent.path());
  GameObject* manager = GameObject::Create("ABM");
  SceneManager::KeepAcrossScenes(manager);
  (void)manager->AddComponent<ABM>();
  ABM::StartUp();
  const auto pawns = ABM::Load<TextAsset>("tables", "PawnData");
  const auto layouts = ABM::Load<TextAsset>("tables", "ChapterLayoutData");
  ASSERT_TRUE(pawns && layouts);
  PawnTable().Load(pawns->text(), false);
  ChapterLayoutTable().Load(layouts->text(), false);
}

inline void StopSampleBundles() {
  Table::ClearAll();
  ABM::Clear();
  AppFolders::Reset();
}

class BattleWorldFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 16.0f;

  void SetUp() override {
    RegisterPlatformComponents();
    RegisterBattleComponents();
    BattleStatics::Clear();
    ResetBattleRecord();
    mBattle = GameObject::Create("Battle");
    mMode = mBattle->AddComponent<ScriptedBattleMode>();  // attaches the registry
  }
  void TearDown() override {
    TimerEvents::Clear();
    BattleStatics::SetCastleLoader({});
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
  }

  // A unit on the field, raised on the bus as spawned.
  TestUnit& Spawn(int32_t id, int32_t team, const glm::vec3& position) {
    auto& unit = mUnits.emplace_back(100.0f, 100.0f);
    unit.At(id, team, position);
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&unit));
    return unit;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) mEngine.Step(kFrame);
  }

  Engine mEngine;
  GameObject* mBattle = nullptr;
  ScriptedBattleMode* mMode = nullptr;
  std::deque<TestUnit> mUnits;
};
