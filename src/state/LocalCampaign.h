#pragma once
// LocalCampaign: the first-clear records of the chapters the server reports as cleared
// (every chapter-based mode but Xeno) and the progress records of the Ranging boss
// chapters. It answers whether a chapter counts as cleared: campaign chapters follow
// the account's current chapter alone, the others need a record. It also decides what a
// return to the castle from a campaign, paralogue, Ranging or tower battle reopens; the
// castle performs those steps (the screens belong to the libraries above).
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties the records and subscribes its handlers on the world
// connection; the server pushes the records after login, unasked. Logout empties them
// again. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "model/ChapterRecord.h"
#include "model/RangingRecord.h"
#include "platform/Component.h"

class NetReader;

namespace DataStructure {
class ChapterCatalogReward;
}

class LocalCampaign : public Component {
 public:
  // True once ChapterRecordLoad has been handled since the host woke.
  static bool RecordsLoaded() { return mRecordsLoaded; }
  // The chapter's first-clear record; null without one.
  static const DataStructure::ChapterRecord* GetChapterRecord(int32_t chapter);
  // Chapter 0 is cleared; a campaign chapter is cleared when the account's current
  // chapter is at least its id (records are not consulted); any other chapter when a
  // record is held for it.
  static bool IsChapterCleared(int32_t chapter);
  // The first Ranging record of the chapter; null without one.
  static const DataStructure::RangingRecord* GetRangingRecord(int32_t chapter);
  // That record's progression; 0 without one.
  static int16_t GetRangingProgress(int32_t chapter);

  // The cache keeps no catalogue rewards, performance marks, clear limits or clear
  // purchases: the campaign screens get these constant answers.
  static const DataStructure::ChapterCatalogReward* GetChapterReward(int32_t catalog, int32_t difficulty);
  static int16_t ChapterPerformance(int32_t chapter);
  static int32_t GetCatalogPerformance(int32_t catalog, int32_t difficulty);
  static bool HasClearLimit(int32_t chapter);
  static int32_t GetRemainClearTimes(int32_t chapter);
  static int32_t GetPurchaseTimes(int32_t chapter);
  static int32_t GetPurchasePrice(int32_t purchaseCount);

  static const std::map<int32_t, DataStructure::ChapterRecord>& chapterRecords() { return mChapterRecords; }
  static const std::vector<DataStructure::RangingRecord>& rangingRecords() { return mRangingRecords; }

  // The last battle as the return from it sees it: the battle set-up record's mode,
  // chapter and result; empty when no battle was set up.
  struct LastBattle {
    bool empty = true;
    BattleMode mode = BattleMode::Campaign;
    int32_t chapter = 0;
    BattleResult result = BattleResult::Undecided;
  };
  // One screen (or tray tab) the return from a battle opens, in order.
  struct ReturnStep {
    enum class Kind {
      CastleTab,
      AdventureTab,
      BattleEntrance,  // the campaign battle entrance at chapter
      Paralogue,       // the paralogue screen at chapter
      Ranging,
      ChallengeTowerSelection,
      ChallengeTowerFloors,  // the floors of towerKind, with passedFloor and openEntrance
      ModeSelection,
    };
    Kind kind = Kind::CastleTab;
    int32_t chapter = 0;
    int32_t passedFloor = 0;
    bool openEntrance = false;
    int16_t towerKind = 0;
    bool operator==(const ReturnStep&) const = default;
  };
  // The campaign cache's answer to a castle session start (from and toDest as the
  // session's FromSessionType and ToDestinationType values): nothing unless it comes
  // from a battle (2) with no destination (0) or the battle entrance (1) after a set-up
  // battle of the campaign, a paralogue, the Ranging or the challenge tower. The
  // paralogue reopens at the chapter stored for the player; a tower battle reopens the
  // floors of the battle chapter's tower with the floor just passed (on a victory) and
  // the mode map under them when it is not open.
  static std::vector<ReturnStep> BattleReturnSteps(int32_t from, int32_t toDest, const LastBattle& battle,
                                                   bool modeSelectionOpen);

  // No records, not loaded.
  static void Clear();

  // i16 n; n × (i32 chapter, i64 first-clear time). Loaded afterwards, also for n ≤ 0.
  void HandleChapterRecordLoad(NetReader& reader);
  void HandleChapterRecordAdd(NetReader& reader);
  // i16 n; n × (i32 chapter, i16 progression), appended in order.
  void HandleRangingLoad(NetReader& reader);
  // The first record of the chapter takes the progression; else it is appended.
  void HandleRangingUpdate(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  friend class LocalCampaignTestAccess;
  static void AddChapterRecord(const DataStructure::ChapterRecord& record);

  // Written only by the handlers above and by Clear.
  static inline std::map<int32_t, DataStructure::ChapterRecord> mChapterRecords;
  static inline std::vector<DataStructure::RangingRecord> mRangingRecords;
  static inline bool mRecordsLoaded = false;
};
