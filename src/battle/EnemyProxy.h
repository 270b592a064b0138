#pragma once
// EnemyProxy: spawns the enemy of one description, once or several times, after a first
// delay and then every interval, or without end (a spawn count below 1). Set-up places
// the description on its stage marker, joins the skirmish zones that hold its spawn
// position and requests the enemy's model; the current zone ticks it each frame with
// the registry's scaled time. One tick spawns at most one unit, and only once the model
// request has finished.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePawnHandle.h"
#include "core/ABM.h"

namespace DataStructure {
class BattlePawnProxyDesc;
}

class EnemyProxy : public std::enable_shared_from_this<EnemyProxy> {
 public:
  // False, with the battle set-up ended, when the description's hero kind has no row or
  // its model is not a bundle asset the manifest holds.
  bool Setup(std::shared_ptr<DataStructure::BattlePawnProxyDesc> desc);
  // One proxy per enemy description of the battle set-up record, in its order; stops at
  // the first that cannot be set up (the set-up has ended there).
  static void CreateForEnemyDescriptions();

  const DataStructure::BattlePawnProxyDesc& desc() const { return *mDesc; }
  const std::shared_ptr<DataStructure::BattlePawnProxyDesc>& descPtr() const { return mDesc; }
  const std::shared_ptr<ABM::Request>& assetRequest() const { return mAssetRequest; }
  bool endless() const { return mEndless; }
  float timer() const { return mTimer; }
  // Spawns to come, plus the living units spawned, plus loads still awaited. Below 1
  // for an endless proxy, which never counts as having enemies left.
  int32_t remaining() const;
  // Some living spawned unit has a target.
  bool InCombat() const;
  // Every unit spawned, in order (a handle reads null once its unit is destroyed).
  const std::vector<BattlePawnHandle>& spawns() const { return mSpawns; }

  void Tick(float dt) { TrySpawn(dt); }
  void TrySpawn(float dt);

 private:
  std::shared_ptr<DataStructure::BattlePawnProxyDesc> mDesc;
  bool mEndless = false;
  int32_t mRemainingSpawns = 0;
  float mTimer = 0.0f;
  std::shared_ptr<ABM::Request> mAssetRequest;
  std::string mModelName;  // bundle and asset, for the log
  std::vector<BattlePawnHandle> mSpawns;
  int32_t mWaitLoadingCount = 0;
  bool mFailed = false;
};
