#pragma once
// LocalXeno: the player's Xeno chapter records, the catalog reward claim states and
// the player's record of the current Xeno (money held and earned, merchant purchase
// counts). The cache holds the record of one Xeno at a time; queries about another
// Xeno answer 0.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection; logout empties everything too. It sends no requests. The Xeno screen's
// library fills its hooks: the open screen's revenue refresh, and the way back to the
// screen after a Xeno battle. Main thread only.

#include <cstdint>

#include <vector>
#include "core/Hook.h"

#include "model/XenoChapterCatalogReward.h"
#include "model/XenoChapterRecord.h"
#include "model/XenoRecord.h"
#include "platform/Component.h"

class NetReader;

class LocalXeno : public Component {
 public:
  static const DataStructure::XenoChapterRecord* GetXenoChapterRecord(int32_t chapter);
  static const DataStructure::XenoChapterCatalogReward* GetXenoChapterReward(int32_t xeno, int32_t catalog,
                                                                             int16_t difficulty);
  // Chapter 0, or a record with a first clear.
  static bool IsXenoChapterCleared(int32_t chapter);
  // The performance summed over the chapters the Xeno chapter table lists for them.
  static int32_t GetXenoCatalogPerformance(int32_t xeno, int32_t catalog, int16_t difficulty);
  static int64_t GetTotalRevenue(int32_t xeno);
  static int64_t GetMoney(int32_t xeno);
  // 0 for another Xeno or an index outside 0 to 8.
  static int32_t GetMerchPurchaseTimes(int32_t xeno, int32_t index);
  static const DataStructure::XenoRecord& record() { return mRecord; }

  static void Clear();

  // Refreshes the open Xeno screen's revenue (nothing when none is open).
  static inline Hook<void()> revenueListener{"LocalXeno::revenueListener"};
  // The chapter of the battle fought last when it was a Xeno battle; 0 otherwise.
  static inline Hook<int32_t()> lastXenoBattleChapter{"LocalXeno::lastXenoBattleChapter"};
  // Opens the Xeno screen of the event at the chapter, on the tray's Adventure tab.
  static inline Hook<void(int32_t xeno, int32_t chapter)> screenOpener{"LocalXeno::screenOpener"};
  // The event whose screen the castle session reopens as it starts: on the way back from
  // a battle (from 2) with no other destination (0), of a Xeno chapter the table has,
  // while its event runs at `now`; InvalidXenoKind for any other start.
  static int32_t BattleReturnXeno(int32_t from, int32_t toDest, int32_t chapter, int64_t now);
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  void HandleXenoChapterRecordLoad(NetReader& reader);
  void HandleXenoChapterRecordUpdate(NetReader& reader);
  void HandleXenoChapterRewardLoad(NetReader& reader);
  void HandleXenoChapterRewardUpdate(NetReader& reader);
  void HandleXenoRecordLoad(NetReader& reader);
  // Money of another Xeno than the one held starts a fresh record of it.
  void HandleXenoMoneyUpdate(NetReader& reader);
  void HandleXenoMerchPurchaseTimesUpdate(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  static bool IsMerchIndex(int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < DataStructure::XenoRecord().mMerchPurchaseTimes.size();
  }

  // Written only by the handlers above and Clear.
  static inline std::vector<DataStructure::XenoChapterRecord> mXenoChapterRecords;
  static inline std::vector<DataStructure::XenoChapterCatalogReward> mXenoChapterRewards;
  static inline DataStructure::XenoRecord mRecord;
};
