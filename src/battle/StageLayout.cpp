/*
 * Loads a battle's stage scene and furnishes it. Start checks the names and begins the load,
 * Update waits for it, and SetUp then places the camera track, layout and progression path and
 * bakes the navigation meshes. The stage ends up either ready or failed, and each failure goes
 * through Fail, which also aborts the battle set-up. Spawn points, enemy markers and the path are
 * found during SetUp, so the queries at the end have only fallback answers before it has run.
 */
#include "battle/StageLayout.h"

#include "battle/BattleAssetName.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/EnemyDescModifier.h"
#include "battle/PlayerSpawn.h"
#include "battle/StageDescModifier.h"
#include "battle/StageProgression.h"
#include "core/DiagnoseHelper.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "tables/ChapterStageDesc.h"

void StageLayout::Start() {
  mDesc = BattlePersistentInfo::stageDesc();
  if (!mDesc) return Fail("the battle names no stage");
  const ChapterStageDesc& desc = *mDesc;
  // All five names are checked before anything loads, though the layout, path and camera names are
  // used only after the scene has arrived.
  if (!BattleAssetName::IsBundle(desc.mStageBundleName) || !BattleAssetName::IsAsset(desc.mStageAssetName) ||
      !BattleAssetName::IsAsset(desc.mStageLayoutAssetName) ||
      !BattleAssetName::IsAsset(desc.mStageProgressionAssetName) ||
      !BattleAssetName::IsAsset(desc.mStageCameraTrackAssetName)) {
    return Fail("stage names that are no plain bundle and asset names: " + desc.mStageBundleName + " " +
                desc.mStageAssetName + " " + desc.mStageLayoutAssetName + " " + desc.mStageProgressionAssetName + " " +
                desc.mStageCameraTrackAssetName);
  }
  mStageLoadingRequest = ABM::PrepareLevel(desc.mStageBundleName, desc.mStageAssetName, false);
  if (!mStageLoadingRequest) return Fail("stage bundle not in the manifest: " + desc.mStageBundleName);
  Log::Info("stage loading begun for " + desc.mStageBundleName + ": " + desc.mStageAssetName);
  DiagnoseHelper::Begin(desc.mStageBundleName, desc.mStageAssetName);
  DiagnoseHelper::GlobalWatcher().Restart();
}

void StageLayout::Update() {
  // SetUp runs at most once: success sets mReady, and it returns false only after Place has called
  // Fail, which sets mFailed.
  if (mReady || mFailed || !mStageLoadingRequest) return;
  if (!mStageLoadingRequest->finished()) {
    // A begun scene request without an operation names a scene its bundle lacks.
    const auto* level = dynamic_cast<const ABM::RequestLevel*>(mStageLoadingRequest.get());
    if (level && level->hasBegun() && !level->mOp) Fail("stage scene not in its bundle: " + mDesc->mStageAssetName);
    return;
  }
  Log::Info("stage loading finished.");
  DiagnoseHelper::End(
      mDesc->mStageBundleName, mDesc->mStageAssetName, [](const DiagnoseHelper::BundleLoadWatch* watch) {
        if (watch)
          Log::Info("load {0} {1} cost {2} ms", watch->Path, watch->Asset, watch->Watcher.ElapsedMilliseconds());
      });
  if (SetUp()) mReady = true;
}

void StageLayout::Fail(const std::string& reason) {
  mFailed = true;
  BattleStatics::AbortSetup(reason);
}

GameObject* StageLayout::Place(const std::string& bundle, const std::string& asset) {
  const auto loaded = ABM::Load<TemplateAsset>(bundle, asset);
  GameObject* placed = loaded && loaded->get() ? Instantiate(loaded->get()) : nullptr;
  // Fail is called here, so a caller that gets null only has to return.
  if (!placed) Fail("stage asset not in the bundles: " + bundle + ": " + asset);
  return placed;
}

bool StageLayout::SetUp() {
  const ChapterStageDesc& desc = *mDesc;
  Log::Info("camera track: " + desc.mStageCameraTrackAssetName);
  if (!Place(kCameraBundle, desc.mStageCameraTrackAssetName)) return false;

  Log::Info("stagelayout: " + desc.mStageLayoutAssetName);
  GameObject* layout = Place(kLayoutBundle, desc.mStageLayoutAssetName);
  if (!layout) return false;
  mLayout = layout;
  mStageModifier = layout->GetComponent<StageDescModifier>();
  for (int i = 0; i < layout->childCount(); ++i) {
    GameObject* child = layout->GetChild(i);
    if (PlayerSpawn* spawn = child->GetComponent<PlayerSpawn>()) mSpawns.emplace_back(spawn);
  }
  // The markers are switched off but kept, because ModifyDescFile still reads their transforms and
  // components. Their child order matters: a description finds its marker by index.
  if (GameObject* root = layout->Find("EnemyPlacement")) {
    root->SetActive(false);
    mEnemyRoot = root;
  }

  GameObject* path = Place(kLayoutBundle, desc.mStageProgressionAssetName);
  if (!path) return false;
  Log::Info("progression: " + desc.mStageProgressionAssetName + " " + path->name());
  // A path without this component is no failure; openEnded then falls back to true unless the
  // layout's modifier overrides it.
  if (StageProgression* progression = path->GetComponent<StageProgression>()) {
    progression->Init();
    mProgression = progression;
  }
  // Baking comes last because it collects geometry from the scene's root objects, which include
  // the pieces placed above.
  BakeNavMesh();
  return true;
}

void StageLayout::BakeNavMesh() {
  std::vector<NavMeshBuildSource> sources;
  const int walkable = LayerMask::GetMask({"Walkable"});
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
    auto found = NavMeshBuilder::CollectSources(*root, walkable);
    sources.insert(sources.end(), found.begin(), found.end());
  }
  // A stage without walkable geometry still becomes ready, with only a warning and no mesh.
  if (sources.empty()) {
    Log::Warning("stage {0} has no walkable geometry", mDesc->mStageAssetName);
    return;
  }
  // One mesh is built from the same sources for each agent setting; a setting that yields no data
  // is passed over.
  for (int i = 0; i < NavMesh::GetSettingsCount(); ++i) {
    if (auto data = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(i), sources)) {
      mNavMeshes.push_back(NavMesh::AddNavMeshData(std::move(data)));
    }
  }
}

void StageLayout::OnDestroy() {
  // The meshes were registered with the global NavMesh, so they are taken out by the instances
  // kept from AddNavMeshData.
  for (const auto& instance : mNavMeshes) NavMesh::RemoveNavMeshData(instance);
  mNavMeshes.clear();
}

StageProgression* StageLayout::progression() const { return mProgression.Get(); }

void StageLayout::SetProgression(StageProgression* progression) { mProgression = progression; }

GameObject* StageLayout::layoutObject() const { return mLayout.Get(); }

PlayerSpawn* StageLayout::GetSpawnForTeam(int team) const {
  // With several points for one team, the first in the layout's child order wins; a reference
  // whose component is gone is passed over.
  for (const auto& spawn : mSpawns) {
    if (spawn && spawn->team == team) return spawn.Get();
  }
  return nullptr;
}

void StageLayout::ModifyDescFile(DataStructure::BattlePawnProxyDesc& desc) const {
  const GameObject* root = mEnemyRoot.Get();
  // Without a marker at this index the description keeps its own position, radius and scale.
  if (!root || desc.mIndexInLevel < 0 || desc.mIndexInLevel >= root->childCount()) return;
  const GameObject* marker = root->GetChild(desc.mIndexInLevel);
  desc.mSpawnPosition = marker->transform().position();
  desc.mSpawnOrientation = marker->transform().eulerAngles().y;
  if (const auto* modifier = marker->GetComponent<EnemyDescModifier>()) {
    // The radius is stored squared, so the default of 12 gives 144. A modifier on the marker
    // replaces the radius in every case, but touches the scale only when modifyScale is set.
    desc.mDetectRadiusSq = modifier->detectRadius * modifier->detectRadius;
    // The scale multiplies what the description holds: 1.5 with a marker scale of 2 gives 3. A
    // second call on the same description would multiply again, unlike the position and radius,
    // which are simply overwritten.
    if (modifier->modifyScale) desc.mModelScale *= modifier->scale;
  }
}

bool StageLayout::openEnded() const {
  // The layout's override comes first, then the path's own flag, and with neither the stage counts
  // as open-ended.
  if (const StageDescModifier* modifier = mStageModifier.Get(); modifier && modifier->overrideOpenEnded) {
    return modifier->openEnded;
  }
  const StageProgression* path = mProgression.Get();
  return path ? path->openEnded() : true;
}
