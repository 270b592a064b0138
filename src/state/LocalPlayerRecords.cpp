// The account cache's hero fetters, aid slots and handbook, its item list, the ticket
// and idle-reward counters, and the small records kept per key (guild applications,
// guild chapter rewards, ranging history).
//
// Each handler reads its whole body before it changes anything, so a body cut short or
// a count it cannot hold changes nothing. A place or aid slot index out of range skips
// the message's change with a warning; the connection stays up.

#include <algorithm>

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/FetterGroupInstance.h"
#include "model/GuildChapterReward.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnView.h"
#include "model/PlayerApplication.h"
#include "model/RangingHistory.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "platform/Log.h"
#include "state/KeyedRecords.h"
#include "state/LocalPlayer.h"

namespace {

using DataStructure::FetterGroupInstance;

constexpr int16_t kFetterPlaceCleared = 1;
constexpr int16_t kFetterGroupChanged = 2;

template <std::size_t N>
bool InRange(int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < N;
}

void Notify(const std::function<void()>& listener) {
  if (listener) listener();
}

}  // namespace

void LocalPlayer::SubscribeRecords() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::PawnFetterLoad, this, &LocalPlayer::HandlePawnFetterLoad);
  world.Subscribe(PlayerMessage::PawnFetterNotify, this, &LocalPlayer::HandlePawnFetterNotify);
  world.Subscribe(PlayerMessage::PawnAidOwnerNotify, this, &LocalPlayer::HandlePawnAidOwnerNotify);
  world.Subscribe(PlayerMessage::PlayerPawnHandbookLoad, this, &LocalPlayer::HandlePawnHandbookLoad);
  world.Subscribe(PlayerMessage::PlayerPawnHandbookUpdate, this, &LocalPlayer::HandlePawnHandbookUpdate);
  world.Subscribe(PlayerMessage::SyncTicketRefresh, this, &LocalPlayer::HandleSyncTicketRefresh);
  world.Subscribe(PlayerMessage::UpdateIdleRewardReceiveTime, this, &LocalPlayer::HandleIdleRewardReceiveTimeUpdate);
  world.Subscribe(PlayerMessage::PlayerLoadItemList, this, &LocalPlayer::HandlePlayerLoadItemList);
  world.Subscribe(PlayerMessage::PlayerUpdateItemAmount, this, &LocalPlayer::HandlePlayerUpdateItemAmount);
  world.Subscribe(PlayerMessage::PlayerReceiveItems, this, &LocalPlayer::HandlePlayerReceiveItems);
  world.Subscribe(PlayerMessage::ApplicationLoad, this, &LocalPlayer::HandleApplicationLoad);
  world.Subscribe(PlayerMessage::GuildChapterRewardRecordLoad, this, &LocalPlayer::HandleGuildChapterRewardRecordLoad);
  world.Subscribe(PlayerMessage::GuildChapterRewardRecordUpdate, this,
                  &LocalPlayer::HandleGuildChapterRewardRecordUpdate);
  world.Subscribe(PlayerMessage::RangingHistoryUpdate, this, &LocalPlayer::HandleRangingHistoryUpdate);
}

// ---- Fetters, aid slots and handbook

bool LocalPlayer::HasBetterFetterPawn(const PawnFetterTable::Data* row, int32_t place,
                                      const FetterGroupInstance* group) {
  if (!row || !InRange<PawnFetterTable::kMembers>(place)) return false;
  const auto index = static_cast<std::size_t>(place);
  const int32_t kind = row->mPawnKind[index];
  if (kind <= 0) return false;
  const DataStructure::FetterBaseInstance* placed = group ? &group->mPawn[index] : nullptr;
  for (const PawnPtr& pawn : pawns()) {
    if (pawn->kind() != kind) continue;
    if (!placed || placed->mPawnAidID == 0) return true;
    if (pawn->aidID() == placed->mPawnAidID) continue;  // the placed hero itself
    if (pawn->rarity() > placed->mPawnRarity && row->IsNextRarity(placed->mPawnRarity, pawn->rarity())) return true;
  }
  return false;
}

// 4 x i64 aid ids, then an i16 count of groups, appended to the list.
void LocalPlayer::HandlePawnFetterLoad(NetReader& reader) {
  std::array<int64_t, 4> aids{};
  WireRecord::ReadArray(reader, aids);
  const auto groups = WireRecord::ReadI16List<FetterGroupInstance>(reader);
  mAidList = aids;
  mFetterGroup.insert(mFetterGroup.end(), groups.begin(), groups.end());
}

// i16 change, i32 fetter kind, i16 place; change 1 then an unused i64, change 2 a whole
// group that replaces the first group of the header's kind (or is appended).
void LocalPlayer::HandlePawnFetterNotify(NetReader& reader) {
  const int16_t change = reader.ReadI16();
  const int32_t kind = reader.ReadI32();
  const int16_t place = reader.ReadI16();
  auto held = std::find_if(mFetterGroup.begin(), mFetterGroup.end(),
                           [kind](const FetterGroupInstance& g) { return g.mKind == kind; });
  if (change == kFetterPlaceCleared) {
    (void)reader.ReadI64();
    if (!InRange<PawnFetterTable::kMembers>(place)) {
      Log::Warning("PawnFetterNotify: place {0} of fetter {1} is out of range; skipped", place, kind);
    } else if (held != mFetterGroup.end()) {
      held->mPawn[static_cast<std::size_t>(place)].Clear();
    }
  } else if (change == kFetterGroupChanged) {
    FetterGroupInstance group;
    group.Read(reader);
    if (held != mFetterGroup.end()) {
      held->Copy(group);
    } else {
      mFetterGroup.push_back(group);
    }
  }
  Notify(mFetterScreenRedraw);
}

// i16 aid slot, i32 hero id, i64 aid id.
void LocalPlayer::HandlePawnAidOwnerNotify(NetReader& reader) {
  const int16_t slot = reader.ReadI16();
  const int32_t pawnID = reader.ReadI32();
  const int64_t aidID = reader.ReadI64();
  if (!InRange<std::tuple_size_v<decltype(mAidList)>>(slot)) {
    Log::Warning("PawnAidOwnerNotify: aid slot {0} is out of range; skipped", slot);
    return;
  }
  if (const PawnPtr pawn = GetPawn(pawnID)) pawn->aidID(aidID);
  mAidList[static_cast<std::size_t>(slot)] = aidID;
}

void LocalPlayer::HandlePawnHandbookLoad(NetReader& reader) {
  KeyedRecords::KeepI16List(reader, mPawnHandbook, &DataStructure::PawnHandbookRecordInfo::mPawnKind);
}

void LocalPlayer::HandlePawnHandbookUpdate(NetReader& reader) {
  KeyedRecords::KeepOne(reader, mPawnHandbook, &DataStructure::PawnHandbookRecordInfo::mPawnKind);
}

void LocalPlayer::SetPawnHandbookGotReward(int32_t pawnKind) {
  auto it = mPawnHandbook.find(pawnKind);
  if (it != mPawnHandbook.end()) it.value().mReward = 1;
}

// ---- Counters

// i16 Paralogue tickets, i16 Realm tickets, i16 and i16 their purchases, i16 used-ticket
// record, i64 next refresh time.
void LocalPlayer::HandleSyncTicketRefresh(NetReader& reader) {
  const int16_t paralogue = reader.ReadI16();
  const int16_t realm = reader.ReadI16();
  const int16_t paraloguePurchases = reader.ReadI16();
  const int16_t realmPurchases = reader.ReadI16();
  const int16_t used = reader.ReadI16();
  const int64_t refreshTime = reader.ReadI64();
  if (!mAccountInfo) return;
  mAccountInfo->mParalogueTicketCount = paralogue;
  mAccountInfo->mRealmTicketCount = realm;
  mAccountInfo->mParalogueTicketPurchaseCount = paraloguePurchases;
  mAccountInfo->mRealmTicketPurchaseCount = realmPurchases;
  mAccountInfo->mUsedTicketRecord = used;
  mAccountInfo->mRefreshTicketTimeStamp = refreshTime;
  Notify(mTicketRefreshListener);
}

// i64; the bus hears of it even when the time did not change.
void LocalPlayer::HandleIdleRewardReceiveTimeUpdate(NetReader& reader) {
  const int64_t time = reader.ReadI64();
  if (mAccountInfo) mAccountInfo->mLastRewardReceiveTime = time;
  Events::Invoke(EventEnum::IdleRewardReceiveTimeUpdate);
}

// ---- Items

void LocalPlayer::UpdateItemList(const MerchInfo& item) {
  for (MerchInfo& held : mItemList) {
    if (held.mType != item.mType || held.mData0 != item.mData0) continue;
    held = item;
    return;
  }
  mItemList.push_back(item);
}

int32_t LocalPlayer::GetItemAmount(int32_t type, int32_t kind) {
  for (const MerchInfo& held : mItemList)
    if (static_cast<int32_t>(held.mType) == type && held.mData0 == kind) return held.mData1;
  return 0;
}

int64_t LocalPlayer::GetMerchCount(const MerchInfo& merch) {
  if (!mAccountInfo) return 0;
  switch (merch.mType) {
    case MerchType::Money0:
      return mAccountInfo->mMoney[0];
    case MerchType::Money1:
      return mAccountInfo->mMoney[1];
    case MerchType::TarotCard:
      return mAccountInfo->mTarotCard;
    case MerchType::MazeReviveStone:
      return mAccountInfo->mMazeReviveStone;
    default:
      return 0;
  }
}

bool LocalPlayer::IsBarrackFull() { return static_cast<int64_t>(pawns().size()) >= barrackCapacity(); }

void LocalPlayer::HandlePlayerLoadItemList(NetReader& reader) {
  for (const MerchInfo& item : WireRecord::ReadMerchList(reader, reader.ReadI16())) UpdateItemList(item);
}

void LocalPlayer::HandlePlayerUpdateItemAmount(NetReader& reader) {
  MerchInfo item;
  WireRecord::Read(reader, item);
  UpdateItemList(item);
}

// Shown only; nothing is stored.
void LocalPlayer::HandlePlayerReceiveItems(NetReader& reader) {
  const std::vector<MerchInfo> items = WireRecord::ReadMerchList(reader, reader.ReadI16());
  if (mReceivedItemsPresenter) mReceivedItemsPresenter(items);
}

// ---- Records kept per key

void LocalPlayer::HandleApplicationLoad(NetReader& reader) {
  mMyApplications = WireRecord::ReadI16List<DataStructure::PlayerApplication>(reader);
}

void LocalPlayer::HandleGuildChapterRewardRecordLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI32List<DataStructure::GuildChapterReward>(reader);
  mGuildChapterRecords.clear();
  KeyedRecords::Keep(mGuildChapterRecords, records, &DataStructure::GuildChapterReward::mChapter);
}

void LocalPlayer::HandleGuildChapterRewardRecordUpdate(NetReader& reader) {
  KeyedRecords::KeepOne(reader, mGuildChapterRecords, &DataStructure::GuildChapterReward::mChapter);
}

// i32 count; the history is replaced whole (a count of 0 empties it).
void LocalPlayer::HandleRangingHistoryUpdate(NetReader& reader) {
  const auto records = WireRecord::ReadI32List<DataStructure::RangingHistory>(reader);
  mRangingHistory.clear();
  KeyedRecords::Keep(mRangingHistory, records, &DataStructure::RangingHistory::mCatalog);
}
