#pragma once
// TeamSnapshotCache: other players' stored teams, fetched on demand and kept by player
// and snapshot kind. The key is 64-bit, kind + player × 65536, so no two players share
// one. Binds, callbacks and the refresh of old replies work as in AccountBriefCache,
// whose refresh rule this cache shares; the own player is asked for like any other.
// State is process-wide and static; emptied when the host wakes and at logout. Main
// thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/TeamSnapshot.h"
#include "platform/Component.h"

class NetReader;

enum class TeamSnapshotKind : int32_t { Ranging_0 = 0, Ranging_1 = 1, Ranging_2 = 2 };

class TeamSnapshotCache : public Component {
 public:
  // Called with the snapshot, or null; returns false once its owner is gone.
  using Callback = std::function<bool(const DataStructure::TeamSnapshot* snapshot)>;

  static int64_t MakeKey(int32_t player, int32_t kind) { return int64_t{kind} + int64_t{player} * 65536; }
  // The snapshot of a ready entry, else null.
  static const DataStructure::TeamSnapshot* GetSnapshot(int32_t player, int32_t kind);
  static void Bind(int32_t player, int32_t kind, Callback callback);

  static void Clear();

  void HandleTeamSnapshotLoad(NetReader& reader);
  void OnLogout() { Clear(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  struct SnapshotInstance {
    std::shared_ptr<DataStructure::TeamSnapshot> mSnapshot;
    int64_t mLastRequestTime = 0;
    bool mReady = false;
    std::vector<Callback> mToDoList;
  };

  // Written only by Bind, the reply handler and Clear.
  static inline std::map<int64_t, SnapshotInstance> mInstances;
};
