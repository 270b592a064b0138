#pragma once
// LocalGuildCampaign: the guild's boss chapters: the chapter opened last and its
// progress, which chapters are cleared and by whom, every member's damage on the
// bosses, the last battle result and the damage histories fetched for chapters.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection; logout and leaving the guild empty everything too. It sends no requests.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "model/GuildBossDamageRecord.h"
#include "model/GuildChapterHistory.h"
#include "model/GuildChapterRecord.h"
#include "model/GuildChapterResult.h"
#include "platform/Component.h"

class NetReader;

// Why a guild chapter could not be opened.
enum class GuildChapterOpenError : int16_t {
  Succeed = 0,
  NotAMember = 1,
  NoPermission = 2,
  UnavailableCurrently = 3,
  GuildNotExist = 4,
};

class LocalGuildCampaign : public Component {
 public:
  using DamagePtr = std::shared_ptr<DataStructure::GuildBossDamageRecord>;

  // chapter + player x 2^30 in 64 bits: every pair has its own key.
  static constexpr int64_t MakeKey(int32_t chapter, int32_t player) {
    return static_cast<int64_t>(chapter) + static_cast<int64_t>(player) * (int64_t{1} << 30);
  }

  static const DataStructure::GuildChapterRecord* GetChapterRecord(int32_t chapter);
  static DamagePtr GetDamageRecord(int32_t chapter, int32_t contributor);
  // The chapter's damage records in the order they first arrived.
  static std::vector<DamagePtr> GetDamageRecords(int32_t chapter);
  static const DataStructure::GuildChapterHistory& GetHistory() { return mHistory; }
  static const DataStructure::GuildChapterResult& lastResult() { return mLastResult; }
  // Chapter 0, or a record with a clear time.
  static bool IsChapterCleared(int32_t chapter);
  // 0 with nothing opened; the last opened chapter while not cleared; once cleared, 0
  // while a later chapter exists and -1 after the last.
  static int32_t GetCurrentChapter();
  // The first chapter of the table after the last opened one; -1 when none.
  static int32_t GetNextChapter();
  static bool HasDamageHistory(int32_t chapter);
  // For the last opened chapter its live damage records; for an earlier one the list
  // its history reply brought (empty before one arrived).
  static std::vector<DamagePtr> GetDamageHistory(int32_t chapter);
  static std::string GetErrorDesc(int16_t code);

  static void Clear();

  void HandleHistoryLoad(NetReader& reader);
  void HandleChapterRecordLoad(NetReader& reader);
  void HandleChapterRecordUpdate(NetReader& reader);
  void HandleDamageRecordLoad(NetReader& reader);
  void HandleDamageRecordClear(NetReader& reader);
  void HandleDamageRecordUpdate(NetReader& reader);
  void HandleParticipateTimesUpdate(NetReader& reader);
  void HandleResultLoad(NetReader& reader);
  void HandleProgressionLoadBegin(NetReader& reader);
  void HandleProgressionLoadComplete(NetReader& reader);
  void HandleDamageHistoryQuery(NetReader& reader);
  void HandleDamageHistoryClear(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  // A record of a pair already held overwrites it in place: holders see the new values.
  static void StoreDamage(const DataStructure::GuildBossDamageRecord& record);

  // Written only by the handlers above and Clear.
  static inline tsl::ordered_map<int64_t, DamagePtr> mDamageRecords;
  static inline std::map<int32_t, DataStructure::GuildChapterRecord> mChapterRecords;
  static inline DataStructure::GuildChapterHistory mHistory;
  static inline DataStructure::GuildChapterResult mLastResult;
  static inline std::map<int32_t, std::vector<DamagePtr>> mDamageHistory;
};
