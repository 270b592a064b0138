#pragma once
// A 4v4 of sample heroes on the sample arena for the battle benchmarks, made the way the
// spawning routine makes units: the pawn template instantiated, Setup with the hero's
// default loadout, PawnSpawn raised. The battle world around them: the battle's
// component types, a battle object whose mode stays in progress (its own frame step
// does nothing), every sample table, the arena's colliders and navigation mesh, and the
// sample bundles packed afresh from data/Bundles into a temporary folder together with
// the "abilities" bundle: the sample's ability texts where data/Bundles/abilities has
// them, a stand-in text for the auto abilities where it has none yet.
//
// The sample weapons' first ability rows become the auto ability of their kind (melee,
// ranged, heal) while their own type has no ability class, so every unit has its auto
// ability whatever stage the sample data is at.
//
// One SampleBattle at a time; main thread only.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleComponents.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePawn.h"
#include "battle/BattlePawnComponents.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/BattleAbilities.h"
#include "battle/abilities/BattleAbilityFactory.h"
#include "battle/ai/AIController.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/TimerEvents.h"
#include "model/BattleMode.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/ServerReplication.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshBuilder.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "support/SampleArena.h"
#include "support/TempFolder.h"
#include "tables/AbilityTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "tables/WeaponType.h"

namespace bench {

class SampleBattle {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr int32_t kHeroes[8] = {101, 102, 103, 104, 105, 106, 107, 108};

  // A battle mode that holds the battle in progress.
  class HeldMode : public BattleModeBase {
   public:
    HeldMode() {
      mState = BattleState::InProgress;
      mDeltaTime = kFrame;
    }

   protected:
    void Update() override {}
  };

  SampleBattle() {
    // The set-up logs every bundle, and the sample's loadouts name template abilities
    // that cannot be assembled in these programs.
    mLogLevel = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Error);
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
    mReady = PackBundles();
    if (!mReady) return;
    GameObject* manager = GameObject::Create("ABM");
    SceneManager::KeepAcrossScenes(manager);
    (void)manager->AddComponent<ABM>();
    ABM::StartUp();
    Table::LoadAll();
    ServerReplication::PawnModule pawnModule = ServerReplication::pawnModule();
    pawnModule.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::CombatModule combat;
    combat.mHitrateCalcA = 0.5f;
    combat.mHitrateCalcB = 0.05f;
    combat.mDamageFormulaN = 1.2f;
    ServerReplication::SetOfflineModules(pawnModule, combat);
    GiveWeaponsAutoAbilities();
    mNavMesh = NavMesh::AddNavMeshData(
        NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(0), sample_arena::Sources()));
    sample_arena::BuildColliders();
    mEngine.Step(kFrame);  // the battle object wakes
  }

  ~SampleBattle() {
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

  // False when the bundles could not be packed; the caller reports it and stops.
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

  // Makes the eight heroes: the first four on team 1 at x = -2, the others on team 2
  // at x = 2, a metre apart along z, facing each other; one frame fills their lists.
  void SpawnFourOnFour() {
    for (int i = 0; i < 8; ++i) {
      const bool first = i < 4;
      const glm::vec3 at(first ? -2.0f : 2.0f, 0.0f, -12.0f + static_cast<float>(i % 4));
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
    // The benchmarks drive the AI's parts by hand.
    if (auto* ai = object->GetComponent<AIController>()) ai->SetEnabled(false);
    pawn->Setup(info, {id, team, 0}, nullptr, nullptr, 1.0f, false);
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, pawn);
    return pawn;
  }

  Engine& engine() { return mEngine; }
  const std::vector<BattlePawn*>& units() const { return mUnits; }

 private:
  static std::filesystem::path Source() { return std::filesystem::path(GAME_SOURCE_DIR) / "data"; }

  // The auto ability a weapon of the sub type gives.
  static BattleAbilityType AutoAbilityOf(int32_t subType) {
    switch (static_cast<WeaponType>(subType)) {
      case WeaponType::Orb: return BattleAbilityType::AutoHeal;
      case WeaponType::Bow:
      case WeaponType::Rod: return BattleAbilityType::AutoAttackRanged;
      default: return BattleAbilityType::AutoAttack;
    }
  }

  static void GiveWeaponsAutoAbilities() {
    for (int32_t kind : kHeroes) {
      const auto hero = PawnTable::Get(kind);
      const auto weapon = hero ? GearTable::Get(hero->mDefaultWeapon) : nullptr;
      const auto row = weapon ? AbilityTable::Get(weapon->mAbilityKind[0]) : nullptr;
      if (row && !BattleAbilityFactory::IsRegistered(row->mType)) row->mType = AutoAbilityOf(weapon->mSubType);
    }
  }

  // Stand-in texts of the auto abilities: formulas, a variant section, comments.
  static std::string StandInText(BattleAbilityType type) {
    switch (type) {
      case BattleAbilityType::AutoAttack:
        return "// melee auto attack\nsuper_charge 1 + lvl * 0\nmultiplier (p1 + p2 * lvl) / 100 + 1\n"
               "variant 1\nmultiplier 1.2\n";
      case BattleAbilityType::AutoAttackRanged:
        return "// ranged auto attack\nsuper_charge 1\nmultiplier (p1 + p2 * lvl) / 100 + 0.9\n"
               "projectile 14, 0.5\nvariant 1\nmultiplier 1.1\nprojectile 18, 0\n";
      case BattleAbilityType::AutoHeal:
        return "// auto heal\nsuper_charge 1\nheal maxhp * 0.01 + p1 * 0.5\n";
      default:
        return {};
    }
  }

  bool PackBundles() {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(mRoot.path()) / "source";
    std::error_code ec;
    fs::copy(Source() / "Bundles", source, fs::copy_options::recursive, ec);
    if (ec) return false;
    fs::create_directories(source / "abilities", ec);
    for (BattleAbilityType type :
         {BattleAbilityType::AutoAttack, BattleAbilityType::AutoAttackRanged, BattleAbilityType::AutoHeal}) {
      const fs::path file =
          source / "abilities" /
          (std::string(BattleAbilityFactory::kTextPrefix) + std::to_string(static_cast<int32_t>(type)) + ".txt");
      if (!fs::exists(file)) std::ofstream(file, std::ios::binary) << StandInText(type);
    }
    if (!AssetBundleWriter::Pack({source, fs::path(mRoot.path()) / "streaming", 1})) return false;
    AppFolders::SetStreamingAssetsPath(mRoot / "streaming");
    AppFolders::SetPersistentDataPath(mRoot / "persistent");
    return true;
  }

  TempFolder mRoot{"bench-battle"};
  Engine mEngine;
  HeldMode* mMode = nullptr;
  bool mReady = false;
  LogLevel mLogLevel = LogLevel::Info;
  NavMeshDataInstance mNavMesh{};
  std::vector<BattlePawn*> mUnits;
};

}  // namespace bench
