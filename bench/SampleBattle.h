#pragma once
// A 4v4 of sample heroes on the sample arena for the battle benchmarks, made the way the
// spawning routine makes units: the pawn template instantiated, Setup with the hero's
// default loadout, PawnSpawn raised. The battle world around them: the battle's
// component types, a battle object whose mode stays in progress (its own frame step
// only runs the battle clock when asked), every sample table, the arena's colliders and
// navigation mesh, and the sample bundles of data/StreamingAssets (the weapons' auto
// abilities with their texts and effects).
//
// One SampleBattle at a time; main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleComponents.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattlePreLoader.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnComponents.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/registration/BattleAbilities.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/MathU.h"
#include "core/TimerEvents.h"
#include "model/BattleMode.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/AppFolders.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshBuilder.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "support/SampleArena.h"
#include "support/TempFolder.h"
#include "tables/AbilityTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"

namespace bench {

class SampleBattle {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr int32_t kHeroes[8] = {101, 102, 103, 104, 105, 106, 107, 108};

  // A battle mode that holds the battle in progress; its clock runs once asked to
  // (the units' acts are scheduled on it).
  class HeldMode : public BattleModeBase {
   public:
    HeldMode() {
      mState = BattleState::InProgress;
      mDeltaTime = kFrame;
    }
    bool mClockRuns = false;

   protected:
    void Update() override {
      if (mClockRuns) mElapsedTime += mDeltaTime;
    }
  };

  SampleBattle() {
    // The set-up logs every bundle, and the sample's loadouts name template abilities
    // that cannot be assembled in these programs.
    mLogLevel = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Error);
    // As in the client, which reads no audio or animator record.
    Audio::SetRecording(false);
    Animator::SetRecording(false);
    RegisterPlatformComponents();
    RegisterBattleComponents();
    RegisterBattlePresentationComponents();
    RegisterBattlePawnComponents();
    RegisterBattleAbilities();
    BattleStatics::Clear();
    ChapterLayoutTable().Load("1 1 bundle stage layout path camera 1\n", false);
    BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1);
    BattlePersistentInfo::Clear();
    Table::ClearAll();
    BattleAbilityFactory::Clear();

    GameObject* battle = GameObject::Create("Battle");
    mMode = battle->AddComponent<HeldMode>();
    Resources::SetRoot(Source() / "Resources");
    AppFolders::SetStreamingAssetsPath((Source() / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mRoot.path());
    GameObject* manager = GameObject::Create("ABM");
    SceneManager::KeepAcrossScenes(manager);
    (void)manager->AddComponent<ABM>();
    ABM::StartUp();
    Table::LoadAll();
    // As the client does on entering the game, long before its first battle: the common
    // effects are requested, and here parsed at once, so no battle frame parses them.
    BattlePreLoader::LoadCommonEffect();
    for (const BattlePreLoader::AssetInfo& info : BattlePreLoader::mCommonAssets)
      (void)ABM::Load<TemplateAsset>(std::string(info.mBundle), std::string(info.mAsset));
    ServerReplication::PawnModule pawnModule = ServerReplication::pawnModule();
    pawnModule.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::CombatModule combat;
    combat.mHitrateCalcA = 0.5f;
    combat.mHitrateCalcB = 0.05f;
    combat.mDamageFormulaN = 1.2f;
    ServerReplication::SetOfflineModules(pawnModule, combat);
    mReady = !AbilityTable::GetAll().empty();
    mNavMesh = NavMesh::AddNavMeshData(
        NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources()));
    sample_arena::BuildColliders();
    mEngine.Step(kFrame);  // the battle object wakes
  }

  ~SampleBattle() {
    Audio::SetRecording(true);
    Animator::SetRecording(true);
    for (BattlePawn* unit : mUnits) {
      if (unit) unit->Despawn();
    }
    mEngine.Step(kFrame);
    BattleAbilityFactory::Clear();
    for (const auto& entry : BattleAbilityFactory::mAbilityClassTable) BattleAbilityFactory::Unregister(entry.mType);
    NavMesh::RemoveAllNavMeshData();
    TimerEvents::Clear();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    ServerReplication::Reset();
    Defines::ResetSwitches();
    Table::ClearAll();
    ABM::Clear();
    AppFolders::Reset();
    Resources::Clear();
    Log::SetMinimumLevel(mLogLevel);
  }
  SampleBattle(const SampleBattle&) = delete;
  SampleBattle& operator=(const SampleBattle&) = delete;

  // False when the sample tables could not be loaded; the caller reports it and stops.
  bool ready() const { return mReady; }

  // The hero of the kind at level 10 with its default loadout (weapon first).
  static std::shared_ptr<DataStructure::PawnBattleInfoAggregation> Hero(int32_t kind) {
    auto info = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
    info->mPawnInstance.mID = kind * 10;
    info->mPawnInstance.mKind = kind;
    info->mPawnInstance.mLevel = 10;
    info->mPawnInstance.mRarity = 3;
    const std::vector<int32_t> gear = Loadout(kind);
    for (size_t i = 0; i < gear.size() && i < info->mGearInstances.size(); ++i) {
      info->mGearInstances[i].mID = kind * 10 + static_cast<int32_t>(i) + 1;
      info->mGearInstances[i].mKind = gear[i];
      info->mGearInstances[i].mLevel = 1;
      info->mGearInstances[i].mQuality = 1;
    }
    return info;
  }

  // The hero's weapon, then its default gear other than the weapon.
  static std::vector<int32_t> Loadout(int32_t kind) {
    std::vector<int32_t> gear;
    const auto row = PawnTable::Get(kind);
    if (!row) return gear;
    gear.push_back(row->mDefaultWeapon);
    for (int32_t g : row->mDefaultGear) {
      if (g != 0 && g != row->mDefaultWeapon) gear.push_back(g);
    }
    return gear;
  }

  // Makes the eight heroes: the first four on team 1 at x = -gap / 2, the others on
  // team 2 at x = gap / 2, a metre apart along z, facing each other; one frame fills
  // their lists. With `fight` their AI runs, and so does the battle clock.
  void SpawnFourOnFour(bool fight = false, float gap = 4.0f) {
    mFight = fight;
    mMode->mClockRuns = fight;
    for (int i = 0; i < 8; ++i) {
      const bool first = i < 4;
      const glm::vec3 at(first ? -gap / 2 : gap / 2, 0.0f, -12.0f + static_cast<float>(i % 4));
      mUnits.push_back(Make(Hero(kHeroes[i]), i + 1, first ? 1 : 2, at));
    }
    mEngine.Step(kFrame);
  }

  BattlePawn* Make(const std::shared_ptr<DataStructure::PawnBattleInfoAggregation>& info, int32_t id, int32_t team,
                   const glm::vec3& position) {
    const auto source = Resources::Load("Prefabs/Battle/Pawn");
    if (!source) return nullptr;
    GameObject* object = Instantiate(*source, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* pawn = object ? object->GetComponent<BattlePawn>() : nullptr;
    if (!pawn) return nullptr;
    // The benchmarks drive the AI's parts by hand unless the units fight.
    if (auto* ai = object->GetComponent<AIController>(); ai && !mFight) ai->SetEnabled(false);
    pawn->Setup(info, {id, team, 0}, nullptr, nullptr, 1.0f, false);
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, pawn);
    return pawn;
  }

  Engine& engine() { return mEngine; }
  const std::vector<BattlePawn*>& units() const { return mUnits; }

 private:
  static std::filesystem::path Source() { return std::filesystem::path(GAME_SOURCE_DIR) / "data"; }

  TempFolder mRoot{"bench-battle"};
  Engine mEngine;
  HeldMode* mMode = nullptr;
  bool mReady = false;
  bool mFight = false;
  LogLevel mLogLevel = LogLevel::Info;
  NavMeshDataInstance mNavMesh{};
  std::vector<BattlePawn*> mUnits;
};

// A new battle whose eight heroes fight from lines `gap` apart, with the battle's
// sequence and the engine's generator seeded alike every time, so that each call plays
// the same battle; null when the sample tables could not be loaded. The caller puts the
// engine's generator back (Random::Install(nullptr)) when done.
inline std::unique_ptr<SampleBattle> SeededFourOnFour(float gap) {
  auto battle = std::make_unique<SampleBattle>();
  if (!battle->ready()) return nullptr;
  MathU::SrandSeq(7);
  Random::Install(std::make_shared<XorShiftRandom>(7));
  battle->SpawnFourOnFour(true, gap);
  return battle;
}

}  // namespace bench
