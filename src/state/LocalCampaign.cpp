#include "state/LocalCampaign.h"

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLayoutTable.h"

const DataStructure::ChapterRecord* LocalCampaign::GetChapterRecord(int32_t chapter) {
  auto found = mChapterRecords.find(chapter);
  return found == mChapterRecords.end() ? nullptr : &found->second;
}

bool LocalCampaign::IsChapterCleared(int32_t chapter) {
  if (chapter == ChapterLayoutTable::invalidChapter) return true;
  if (ChapterLayoutTable::IsValidChapter(chapter, ChapterCategory::Campaign)) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    return account && account->mCurrentChapter >= chapter;
  }
  return mChapterRecords.contains(chapter);
}

const DataStructure::RangingRecord* LocalCampaign::GetRangingRecord(int32_t chapter) {
  for (const DataStructure::RangingRecord& record : mRangingRecords)
    if (record.mChapter == chapter) return &record;
  return nullptr;
}

int16_t LocalCampaign::GetRangingProgress(int32_t chapter) {
  const DataStructure::RangingRecord* record = GetRangingRecord(chapter);
  return record ? record->mProgression : int16_t{0};
}

const DataStructure::ChapterCatalogReward* LocalCampaign::GetChapterReward(int32_t, int32_t) { return nullptr; }
int16_t LocalCampaign::ChapterPerformance(int32_t) { return 0; }
int32_t LocalCampaign::GetCatalogPerformance(int32_t, int32_t) { return 0; }
bool LocalCampaign::HasClearLimit(int32_t) { return false; }
int32_t LocalCampaign::GetRemainClearTimes(int32_t) { return 0; }
int32_t LocalCampaign::GetPurchaseTimes(int32_t) { return 0; }
int32_t LocalCampaign::GetPurchasePrice(int32_t) { return 0; }

void LocalCampaign::Clear() {
  mChapterRecords.clear();
  mRangingRecords.clear();
  mRecordsLoaded = false;
}

// A second record of a chapter already held replaces it: the server's latest word.
void LocalCampaign::AddChapterRecord(const DataStructure::ChapterRecord& record) {
  mChapterRecords.insert_or_assign(record.mChapter, record);
}

// Each list is read whole before anything changes, so a short message leaves the held
// records as they were.
void LocalCampaign::HandleChapterRecordLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::ChapterRecord>(reader);
  for (const auto& record : records) AddChapterRecord(record);
  mRecordsLoaded = true;
}

void LocalCampaign::HandleChapterRecordAdd(NetReader& reader) {
  DataStructure::ChapterRecord record;
  record.Read(reader);
  AddChapterRecord(record);
}

void LocalCampaign::HandleRangingLoad(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::RangingRecord>(reader);
  mRangingRecords.insert(mRangingRecords.end(), records.begin(), records.end());
}

void LocalCampaign::HandleRangingUpdate(NetReader& reader) {
  DataStructure::RangingRecord record;
  record.Read(reader);
  for (DataStructure::RangingRecord& held : mRangingRecords) {
    if (held.mChapter == record.mChapter) {
      held.mProgression = record.mProgression;
      return;
    }
  }
  mRangingRecords.push_back(record);
}

void LocalCampaign::OnLogout() { Clear(); }

void LocalCampaign::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ChapterRecordLoad, this, &LocalCampaign::HandleChapterRecordLoad);
  world.Subscribe(PlayerMessage::ChapterRecordAdd, this, &LocalCampaign::HandleChapterRecordAdd);
  world.Subscribe(PlayerMessage::RangingLoad, this, &LocalCampaign::HandleRangingLoad);
  world.Subscribe(PlayerMessage::RangingUpdate, this, &LocalCampaign::HandleRangingUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalCampaign::OnLogout);
}

void LocalCampaign::Register() { ComponentRegistry::Register<LocalCampaign>("LocalCampaign"); }
