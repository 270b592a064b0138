/*
 * Holds chapter records in a map by chapter id and Ranging records in a list. Awake subscribes the
 * handlers that fill both; Clear empties them on waking and at logout. The queries read these
 * statics, except that campaign progress comes from the account held by LocalPlayer.
 * BattleReturnSteps uses none of the records: it turns the last battle into an ordered list of
 * steps for its caller to carry out.
 */
#include "state/LocalCampaign.h"

#include <string>

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/Preferences.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLayoutTable.h"

// The pointer leads into the map. Adding or replacing records leaves it valid, since map nodes do
// not move, but Clear ends it.
const DataStructure::ChapterRecord* LocalCampaign::GetChapterRecord(int32_t chapter) {
  auto found = mChapterRecords.find(chapter);
  return found == mChapterRecords.end() ? nullptr : &found->second;
}

bool LocalCampaign::IsChapterCleared(int32_t chapter) {
  if (chapter == ChapterLayoutTable::invalidChapter) return true;
  if (ChapterLayoutTable::IsValidChapter(chapter, ChapterCategory::Campaign)) {
    const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
    // With a current chapter of 12, campaign chapters up to and including 12 count as cleared;
    // without an account none does.
    return account && account->mCurrentChapter >= chapter;
  }
  return mChapterRecords.contains(chapter);
}

// The pointer leads into a vector, so a later load or update that appends can invalidate it. Use
// it at once rather than keep it.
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

std::vector<LocalCampaign::ReturnStep> LocalCampaign::BattleReturnSteps(int32_t from, int32_t toDest,
                                                                        const LastBattle& battle,
                                                                        bool modeSelectionOpen) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  constexpr int32_t kToBattleEntrance = 1;
  using Kind = ReturnStep::Kind;
  std::vector<ReturnStep> steps;
  // The empty check matters because a default LastBattle has mode Campaign and would otherwise
  // yield a castle tab step.
  if (from != kFromBattle || (toDest != kNoDestination && toDest != kToBattleEntrance) || battle.empty) return steps;
  const bool toEntrance = toDest == kToBattleEntrance;
  switch (battle.mode) {
    case BattleMode::Campaign: {
      steps.push_back({Kind::CastleTab});
      if (!toEntrance) break;
      const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
      // Without an account the next chapter is worked out from 0.
      steps.push_back(
          {Kind::BattleEntrance, ChapterLayoutTable::GetNextCampaignChapter(account ? account->mCurrentChapter : 0)});
      break;
    }
    case BattleMode::Paralogue:
      // The key ends in the player's guid, so accounts sharing a device keep separate chapters; 0
      // stands for nothing stored.
      steps.push_back(
          {Kind::Paralogue, Preferences::GetInt("last_paralogue_chapter_" + std::to_string(LocalPlayer::guid()), 0)});
      steps.push_back({Kind::AdventureTab});
      break;
    case BattleMode::Ranging:
      steps.push_back({Kind::Ranging});
      steps.push_back({Kind::AdventureTab});
      break;
    case BattleMode::ChallengeTower: {
      // A result other than Victory passes 0 as the floor.
      const int32_t passed =
          battle.result == BattleResult::Victory ? ChapterLayoutTable::GetChallengeTowerFloor(battle.chapter) : 0;
      // Screens open in the order asked: the mode map first, so that it lies under the
      // tower's screens rather than over them.
      if (!modeSelectionOpen) steps.push_back({Kind::ModeSelection});
      steps.push_back({Kind::ChallengeTowerSelection});
      // A victory on floor 5 with toDest 1 and the mode map closed gives ModeSelection,
      // ChallengeTowerSelection, these floors with passedFloor 5 and openEntrance true, then
      // AdventureTab. The step's own chapter stays 0.
      steps.push_back({Kind::ChallengeTowerFloors, 0, passed, toEntrance,
                       ChapterLayoutTable::GetChallengeTowerKind(battle.chapter)});
      steps.push_back({Kind::AdventureTab});
      break;
    }
    default:
      break;
  }
  return steps;
}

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
  // This merges into the map: held chapters the message does not name stay.
  for (const auto& record : records) AddChapterRecord(record);
  mRecordsLoaded = true;
}

// Leaves mRecordsLoaded alone, so a single added record does not pass for the full load.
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
      // Updating in place keeps the record's position in the list.
      held.mProgression = record.mProgression;
      return;
    }
  }
  mRangingRecords.push_back(record);
}

void LocalCampaign::OnLogout() { Clear(); }

void LocalCampaign::Awake() {
  // The records are static and outlive the component, so a new host first drops what an earlier
  // one left.
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ChapterRecordLoad, this, &LocalCampaign::HandleChapterRecordLoad);
  world.Subscribe(PlayerMessage::ChapterRecordAdd, this, &LocalCampaign::HandleChapterRecordAdd);
  world.Subscribe(PlayerMessage::RangingLoad, this, &LocalCampaign::HandleRangingLoad);
  world.Subscribe(PlayerMessage::RangingUpdate, this, &LocalCampaign::HandleRangingUpdate);
  Events::Subscribe(EventEnum::Logout, this, &LocalCampaign::OnLogout);
}

void LocalCampaign::Register() { ComponentRegistry::Register<LocalCampaign>("LocalCampaign"); }
