/*
 * Takes the achievement messages of the world connection into static maps and per-type arrays, and
 * answers the screens' questions from them. Awake subscribes the handlers; each stores what it
 * read and then calls Notify, so the listener sees the new state. HasRewardToAccept joins the
 * table's rows, the reported scores and the reward records. RequestMoreRecord depends on
 * HandleQueryRecord, which moves the paging id and the loaded score forward.
 */
#include "state/LocalAchievement.h"

#include <algorithm>
#include <vector>

#include "core/Events.h"
#include "model/ServerRequestSocial.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/KeyedRecords.h"
#include "state/LocalPlayer.h"

using DataStructure::AchievementInstance;
using DataStructure::AchievementRewardRecord;

// The pointer leads into the map, so Clear ends its life; look the record up again after a message
// or logout.
const AchievementRewardRecord* LocalAchievement::GetRewardRecord(int32_t achievementID) {
  const auto it = mRewardRecords.find(achievementID);
  return it == mRewardRecords.end() ? nullptr : &it->second;
}

const AchievementInstance* LocalAchievement::GetAchievementInstance(int32_t achievementID) {
  const auto it = mAchievementRecords.find(achievementID);
  return it == mAchievementRecords.end() ? nullptr : &it->second;
}

bool LocalAchievement::HasRewardToAccept(LeaderboardType type) {
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::Leaderboard, 0)) return false;
  // The tower type (4) has achievements but no reward dot.
  for (int32_t i = 0; i < static_cast<int32_t>(LeaderboardType::Count); ++i) {
    // Count_1 lets each pass through, while type 2 skips 0, 1 and 3. A type that matches no pass
    // gives false.
    if (type != LeaderboardType::Count_1 && static_cast<int32_t>(type) != i) continue;
    const int32_t reached = mMaxRecords[static_cast<std::size_t>(i)];
    for (const auto& row : AchievementTable::GetAll(static_cast<LeaderboardType>(i))) {
      // A score equal to the row's counts as reached: with 500 reached, a row of 500 goes on and
      // one of 501 is skipped.
      if (!row || row->mScore > reached) continue;
      // No record at all means the same as one not yet rewarded: the reward waits.
      const AchievementRewardRecord* record = GetRewardRecord(row->mID);
      if (!record || !record->mRewarded) return true;
    }
  }
  return false;
}

void LocalAchievement::RequestMoreRecord(LeaderboardType type) {
  const auto index = static_cast<int32_t>(type);
  if (!IsType(index)) return;
  const auto i = static_cast<std::size_t>(index);
  // With 300 loaded of 500 reported the next page is asked for. Before the first score reply both
  // are 0, so the scores are asked for first.
  if (mLoadedMaxRecord[i] < mMaxRecords[i]) ServerRequest::RequestAchievementRecord(type, mLastRecordID[i]);
  else ServerRequest::RequestAchievmentMaxScore();
}

int32_t LocalAchievement::MaxRecord(LeaderboardType type) {
  const auto index = static_cast<int32_t>(type);
  return IsType(index) ? mMaxRecords[static_cast<std::size_t>(index)] : 0;
}

int32_t LocalAchievement::LoadedMaxRecord(LeaderboardType type) {
  const auto index = static_cast<int32_t>(type);
  return IsType(index) ? mLoadedMaxRecord[static_cast<std::size_t>(index)] : 0;
}

// The paging ids must go with the records; an id left behind would start the next first page past
// the beginning.
void LocalAchievement::Clear() {
  mRewardRecords.clear();
  mAchievementRecords.clear();
  mMaxRecords.fill(0);
  mLoadedMaxRecord.fill(0);
  mLastRecordID.fill(0);
}

void LocalAchievement::Notify(const AchievementTable::Data* rewardReceived) {
  if (screenListener) screenListener(rewardReceived);
}

// Scores past the fifth are left unread.
void LocalAchievement::HandleQueryMaxScore(NetReader& reader) {
  const int16_t count = reader.ReadI16();
  // A negative count reads as 0, and the cap keeps the loop inside the array.
  const std::size_t kept = std::min<std::size_t>(count > 0 ? static_cast<std::size_t>(count) : 0, kTypeCount);
  // Starting from the held scores lets a short list leave the rest alone: a count of 3 changes
  // types 0 to 2 only.
  std::array<int32_t, kTypeCount> scores = mMaxRecords;
  for (std::size_t i = 0; i < kept; ++i) scores[i] = reader.ReadI32();
  mMaxRecords = scores;
  Notify(nullptr);
}

void LocalAchievement::HandleQueryRecord(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<AchievementInstance>(reader);
  for (const AchievementInstance& record : records) {
    mAchievementRecords.insert_or_assign(record.mID, record);
    // A record of an unknown type stays findable by its id but must not index the per-type arrays.
    if (!IsType(record.mType)) continue;
    const auto i = static_cast<std::size_t>(record.mType);
    // The score only rises, while the id follows arrival: id 40 with 200, then id 41 with 150,
    // leaves 200 and 41.
    mLoadedMaxRecord[i] = std::max(mLoadedMaxRecord[i], record.mScore);
    mLastRecordID[i] = record.mID;
  }
  Notify(nullptr);
}

void LocalAchievement::HandleAcceptReward(NetReader& reader) {
  AchievementRewardRecord record;
  record.Read(reader);
  mRewardRecords.insert_or_assign(record.mAchievement, record);
  // The local row keeps the table data alive while the listener runs. A reply without a reward
  // passes null.
  const auto row = record.mRewarded ? AchievementTable::Get(record.mAchievement) : nullptr;
  Notify(row.get());
}

void LocalAchievement::HandleQueryRewardRecord(NetReader& reader) {
  // The map is not emptied first, so reward records the message does not list stay.
  KeyedRecords::KeepI16List(reader, mRewardRecords, &AchievementRewardRecord::mAchievement);
  Notify(nullptr);
}

void LocalAchievement::OnLogout() { Clear(); }

void LocalAchievement::Awake() {
  mRewardRecords.clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::AchievementQueryMaxScore, this, &LocalAchievement::HandleQueryMaxScore);
  world.Subscribe(PlayerMessage::AchievementQueryRecord, this, &LocalAchievement::HandleQueryRecord);
  world.Subscribe(PlayerMessage::AchievementAcceptReward, this, &LocalAchievement::HandleAcceptReward);
  world.Subscribe(PlayerMessage::AchievementQueryRewardRecord, this, &LocalAchievement::HandleQueryRewardRecord);
  Events::Subscribe(EventEnum::Logout, this, &LocalAchievement::OnLogout);
}

void LocalAchievement::Register() { ComponentRegistry::Register<LocalAchievement>("LocalAchievement"); }
