/*
 * Keeps chapter records and reward states in two unsorted lists, searched from the front, plus a
 * single record for one Xeno. Load messages append to the lists, while update messages overwrite
 * the matching entry or add a new one. The single record is replaced by its own load, or started
 * afresh when money arrives for a different Xeno. A separate path runs at the start of a castle
 * session: it takes the last battle's chapter from a hook, checks it against the tables and
 * reopens the screen.
 */
#include "state/LocalXeno.h"

#include "core/Defines.h"
#include "core/Events.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"

// Null means no record is held for the chapter. The pointer leads into the vector, so a later
// load, a newly added record or a clear can invalidate it; use it at once.
const DataStructure::XenoChapterRecord* LocalXeno::GetXenoChapterRecord(int32_t chapter) {
  for (const auto& record : mXenoChapterRecords)
    if (record.mChapter == chapter) return &record;
  return nullptr;
}

const DataStructure::XenoChapterCatalogReward* LocalXeno::GetXenoChapterReward(int32_t xeno, int32_t catalog,
                                                                               int16_t difficulty) {
  for (const auto& reward : mXenoChapterRewards)
    if (reward.mXeno == xeno && reward.mCatalog == catalog && reward.mDifficulty == difficulty) return &reward;
  return nullptr;
}

bool LocalXeno::IsXenoChapterCleared(int32_t chapter) {
  if (chapter == 0) return true;
  const auto* record = GetXenoChapterRecord(chapter);
  // A record alone is not enough: a chapter that was attempted but has a first clear time of 0 is
  // not cleared.
  return record && record->mFirstClearTime > 0;
}

int32_t LocalXeno::GetXenoCatalogPerformance(int32_t xeno, int32_t catalog, int16_t difficulty) {
  int32_t total = 0;
  // Empty rows are skipped and chapters without a record add nothing: three listed chapters with
  // performances 3, 2 and no record give 5.
  for (const auto& row : XenoChapterTable::GetChapterByCatalogAndDifficulty(xeno, catalog, difficulty))
    if (const auto* record = row ? GetXenoChapterRecord(row->mKind) : nullptr) total += record->mPerformance;
  return total;
}

// A result of 0 can mean either that another Xeno is held or that nothing was earned.
int64_t LocalXeno::GetTotalRevenue(int32_t xeno) { return mRecord.mXeno == xeno ? mRecord.mMoneyTotal : 0; }

int64_t LocalXeno::GetMoney(int32_t xeno) { return mRecord.mXeno == xeno ? mRecord.mMoney : 0; }

int32_t LocalXeno::GetMerchPurchaseTimes(int32_t xeno, int32_t index) {
  if (mRecord.mXeno != xeno || !IsMerchIndex(index)) return 0;
  return mRecord.mMerchPurchaseTimes[static_cast<std::size_t>(index)];
}

void LocalXeno::Clear() {
  mXenoChapterRecords.clear();
  mXenoChapterRewards.clear();
  mRecord.Clear();
}

// Every handler reads its whole body before it changes anything.
void LocalXeno::HandleXenoChapterRecordLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::XenoChapterRecord>(reader);
  // Appends, so several loads add up; the lists are emptied by Clear, not here.
  mXenoChapterRecords.insert(mXenoChapterRecords.end(), records.begin(), records.end());
}

void LocalXeno::HandleXenoChapterRecordUpdate(NetReader& reader) {
  DataStructure::XenoChapterRecord update;
  update.Read(reader);
  // A held record is changed in place and keeps its position in the list; only an unknown chapter
  // is appended.
  for (auto& held : mXenoChapterRecords) {
    if (held.mChapter == update.mChapter) {
      held.mPerformance = update.mPerformance;
      held.mFirstAttemptTime = update.mFirstAttemptTime;
      held.mFirstClearTime = update.mFirstClearTime;
      return;
    }
  }
  mXenoChapterRecords.push_back(update);
}

void LocalXeno::HandleXenoChapterRewardLoad(NetReader& reader) {
  const auto rewards = WireRecord::ReadI16List<DataStructure::XenoChapterCatalogReward>(reader);
  mXenoChapterRewards.insert(mXenoChapterRewards.end(), rewards.begin(), rewards.end());
}

void LocalXeno::HandleXenoChapterRewardUpdate(NetReader& reader) {
  DataStructure::XenoChapterCatalogReward update;
  update.Read(reader);
  for (auto& held : mXenoChapterRewards) {
    // A reward is identified by Xeno, catalog and difficulty together. Comparing fewer of them
    // would put the status on another difficulty's or catalog's reward.
    if (held.mXeno == update.mXeno && held.mCatalog == update.mCatalog && held.mDifficulty == update.mDifficulty) {
      held.mStatus = update.mStatus;
      return;
    }
  }
  mXenoChapterRewards.push_back(update);
}

void LocalXeno::HandleXenoRecordLoad(NetReader& reader) {
  DataStructure::XenoRecord record;
  record.Read(reader);
  mRecord = record;
}

void LocalXeno::HandleXenoMoneyUpdate(NetReader& reader) {
  const int32_t xeno = reader.ReadI32();
  const int64_t money = reader.ReadI64();
  const int64_t total = reader.ReadI64();
  // The old record is cleared before the new id is set, otherwise the former Xeno's purchase
  // counts would be reported under the new one. With Xeno 3 held, money for Xeno 4 makes
  // GetMoney(3) answer 0 from then on.
  if (xeno != mRecord.mXeno) {
    mRecord.Clear();
    mRecord.mXeno = xeno;
  }
  mRecord.mMoney = money;
  mRecord.mMoneyTotal = total;
  // Runs last, so a screen that reads the record during the refresh gets the new amounts.
  if (revenueListener) revenueListener();
}

void LocalXeno::HandleXenoMerchPurchaseTimesUpdate(NetReader& reader) {
  const int32_t xeno = reader.ReadI32();
  const int32_t index = reader.ReadI32();
  const int32_t count = reader.ReadI32();
  // Unlike a money update, a count for another Xeno does not switch the record; it is dropped, as
  // is an index outside the array. The count received replaces the old one and is not added to it.
  if (xeno != mRecord.mXeno || !IsMerchIndex(index)) return;
  mRecord.mMerchPurchaseTimes[static_cast<std::size_t>(index)] = count;
}

void LocalXeno::OnLogout() { Clear(); }

// The time is a parameter, so the answer depends only on the arguments and the tables. From 2,
// destination 0 and a listed chapter of an active Xeno give that Xeno's id; the same call with
// chapter 0 gives InvalidXenoKind.
int32_t LocalXeno::BattleReturnXeno(int32_t from, int32_t toDest, int32_t chapter, int64_t now) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  if (from != kFromBattle || toDest != kNoDestination || chapter == 0) return Defines::InvalidXenoKind;
  const auto row = XenoChapterTable::Get(chapter);
  if (!row || !XenoTable::IsActive(row->mXeno, now)) return Defines::InvalidXenoKind;
  return row->mXeno;
}

void LocalXeno::OnCastleSessionStart(int32_t from, int32_t toDest) {
  // Both hooks are needed: one supplies the chapter, the other opens the screen.
  if (!lastXenoBattleChapter || !screenOpener) return;
  const int32_t chapter = lastXenoBattleChapter();
  const int32_t xeno = BattleReturnXeno(from, toDest, chapter, ServerReplication::serverTime());
  if (xeno != Defines::InvalidXenoKind) screenOpener(xeno, chapter);
}

void LocalXeno::Awake() {
  // Emptied before subscribing, because the load handlers append to whatever the lists hold.
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::XenoChapterRecordLoad, this, &LocalXeno::HandleXenoChapterRecordLoad);
  world.Subscribe(PlayerMessage::XenoChapterRecordUpdate, this, &LocalXeno::HandleXenoChapterRecordUpdate);
  world.Subscribe(PlayerMessage::XenoChapterRewardLoad, this, &LocalXeno::HandleXenoChapterRewardLoad);
  world.Subscribe(PlayerMessage::XenoChapterRewardUpdate, this, &LocalXeno::HandleXenoChapterRewardUpdate);
  world.Subscribe(PlayerMessage::XenoRecordLoad, this, &LocalXeno::HandleXenoRecordLoad);
  world.Subscribe(PlayerMessage::XenoMoneyUpdate, this, &LocalXeno::HandleXenoMoneyUpdate);
  world.Subscribe(PlayerMessage::XenoMerchPurchaseTimesUpdate, this, &LocalXeno::HandleXenoMerchPurchaseTimesUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalXeno::OnLogout);
}

void LocalXeno::Register() { ComponentRegistry::Register<LocalXeno>("LocalXeno"); }
