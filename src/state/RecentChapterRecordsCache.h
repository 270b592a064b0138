#pragma once
// RecentChapterRecordsCache: fetched on demand and then kept, the ranking list of each
// challenge tower with the player's own ranking in it, and the recent clear records of
// the chapters asked for. A caller hands in a callback that runs as soon as the list is
// there: at once when the list is already complete, else inside the reply's handler.
//
// Callbacks are TimerEvents::Callback, the codebase's parameterless callback with an
// owner: one bound to an engine object or to a plain object (std::shared_ptr) is
// skipped once its owner is gone; one bound to none always runs. A screen passes
// itself, `{this, &UIScreen::Refresh}`, so a reply that arrives after it closed never
// calls into it.
//
// A tower list is complete once a reply brought records or ranked the player above 50;
// a chapter list once any reply arrived. Complete lists are answered from the cache and
// never expire: tower lists until the host object wakes again, chapter lists until the
// process ends.
//
// State is process-wide and static; the component comes with the scenes. When it wakes,
// every tower list starts over empty (callbacks still waiting on it are dropped without
// running) and the own rankings become 0; the chapter lists are kept. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/TimerEvents.h"
#include "model/BattleRecord.h"
#include "platform/Component.h"

class NetReader;

class RecentChapterRecordsCache : public Component {
 public:
  using Callback = TimerEvents::Callback;

  static constexpr int kNumTowerKinds = 5;  // 0 the main tower, 1 to 4 the faction towers
  // Above this own ranking an empty tower list still counts as complete.
  static constexpr int32_t kEmptyListRankingLimit = 50;

  // One list and the callers waiting for it.
  class Instance {
   public:
    std::vector<DataStructure::BattleRecord> mRecords;  // in the order received
    std::vector<Callback> mCallbackList;
    bool initFinish = false;  // complete: later requests are answered from the cache
  };

  // Runs the callback at once when the kind's list is complete; otherwise queues it and
  // asks the server (again at every call until a reply completes the list). A kind
  // outside 0 to 4 is ignored: nothing is sent and the callback never runs.
  static void requestTowerRankingList(int16_t towerKind, Callback callback);
  // The kind's records, empty until a reply arrived (and for a kind outside 0 to 4).
  static const std::vector<DataStructure::BattleRecord>& GetTowerRankingList(int16_t towerKind);

  // Runs the callback at once when the chapter's list is complete; otherwise registers
  // the chapter if needed, queues the callback and asks the server.
  static void requestRecentChapterRecords(int32_t chapter, Callback callback);
  // The chapter's records, or null when the chapter was never asked for.
  static const std::vector<DataStructure::BattleRecord>* GetRecentChapterRecords(int32_t chapter);

  // PlayerRequestTowerRankingList: i16 tower kind, i32 own ranking, i16 n, n records.
  void handleRequestTowerRankingList(NetReader& reader);
  // PlayerRequestRecentChapterRecords: i16 n, i32 chapter id, n records.
  void handleRequestRecentChapterRecords(NetReader& reader);

  // The player's own ranking in each tower kind as the last reply reported it, 0 until then.
  static const std::array<int32_t, kNumTowerKinds>& myOwnRanking() { return mOwnRanking; }

  // Back to the state at start-up, chapter lists included (tests).
  static void Reset();

  static void Register();

 protected:
  void Awake() override;

 private:
  static bool IsTowerKind(int32_t towerKind) { return towerKind >= 0 && towerKind < kNumTowerKinds; }
  // Takes the waiting callbacks out of the list, then runs those whose owner lives.
  static void RunCallbacks(Instance& instance);

  // Written only by the requests and reply handlers above, and by Awake and Reset.
  static std::array<Instance, kNumTowerKinds> mTowerRankingList;
  static std::map<int32_t, Instance> mRecentChapterRecords;
  static std::array<int32_t, kNumTowerKinds> mOwnRanking;
};
