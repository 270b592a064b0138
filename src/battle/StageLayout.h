#pragma once
// StageLayout: loads the stage the battle set-up names and lays it out. When it starts
// it requests the stage scene (alone) from the stage's bundle; once that has loaded it
// places the camera track (bundle "stages/camera"), the layout (bundle "stages/layout":
// its direct children with a PlayerSpawn are the spawn points, its child
// "EnemyPlacement", deactivated, holds one marker per enemy index) and the progression
// path (bundle "stages/layout"), bakes the navigation mesh from the stage scene's box
// colliders on the "Walkable" layer, and is ready. Every name is looked up in the bundle
// manifest only: a name with a separator or "..", a bundle the manifest does not list
// or an asset the bundle lacks logs and ends the battle set-up.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ABM.h"
#include "platform/Component.h"
#include "platform/NavMesh.h"
#include "platform/Ref.h"

class GameObject;
class PlayerSpawn;
class StageDescModifier;
class StageProgression;
struct ChapterStageDesc;
namespace DataStructure {
class BattlePawnProxyDesc;
}

class StageLayout : public Component {
 public:
  static constexpr const char* kLayoutBundle = "stages/layout";
  static constexpr const char* kCameraBundle = "stages/camera";

  bool ready() const { return mReady; }
  const std::shared_ptr<ABM::Request>& loadingRequest() const { return mStageLoadingRequest; }
  StageProgression* progression() const;
  // The first spawn point of the team, in the layout's child order, or null.
  PlayerSpawn* GetSpawnForTeam(int team) const;
  // Places an enemy description on the marker of its index: position, y angle, and the
  // marker's detection radius and scale. Unchanged without a marker.
  void ModifyDescFile(DataStructure::BattlePawnProxyDesc& desc) const;
  // The layout's override when it has one; else true without a path, else the path's.
  bool openEnded() const;
  // The navigation meshes baked for the stage, one per agent type (empty before ready
  // or when nothing of the stage is walkable).
  const std::vector<NavMeshDataInstance>& navMeshes() const { return mNavMeshes; }
  GameObject* layoutObject() const;
  // The spawn points in the layout's child order, every team's.
  const std::vector<Ref<PlayerSpawn>>& spawns() const { return mSpawns; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // For layouts that lay out markers already in their scene instead of loading a stage
  // (the map modes' battles): they override Start and Update and fill these.
  void SetSpawns(std::vector<Ref<PlayerSpawn>> spawns) { mSpawns = std::move(spawns); }
  void SetProgression(StageProgression* progression);
  void SetReady() { mReady = true; }

 private:
  // The placed copy; null (the set-up ended) when the asset cannot be placed.
  GameObject* Place(const std::string& bundle, const std::string& asset);
  bool SetUp();
  void BakeNavMesh();
  void Fail(const std::string& reason);

  std::shared_ptr<const ChapterStageDesc> mDesc;
  std::shared_ptr<ABM::Request> mStageLoadingRequest;
  bool mReady = false;
  bool mFailed = false;
  Ref<GameObject> mLayout;
  Ref<StageProgression> mProgression;
  Ref<StageDescModifier> mStageModifier;
  std::vector<Ref<PlayerSpawn>> mSpawns;
  Ref<GameObject> mEnemyRoot;
  std::vector<NavMeshDataInstance> mNavMeshes;
};
