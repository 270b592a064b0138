/*
 * Answers list requests from static storage when a list is complete, and otherwise parks the
 * callback and asks the server. The reply handlers fill the list, settle whether it is complete
 * and then release the parked callbacks. The handlers are members so that they can be subscribed
 * with the component, but the data they write is shared by the whole process.
 */
#include "state/RecentChapterRecordsCache.h"

#include <utility>

#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

std::array<RecentChapterRecordsCache::Instance, RecentChapterRecordsCache::kNumTowerKinds>
    RecentChapterRecordsCache::mTowerRankingList;
std::map<int32_t, RecentChapterRecordsCache::Instance> RecentChapterRecordsCache::mRecentChapterRecords;
std::array<int32_t, RecentChapterRecordsCache::kNumTowerKinds> RecentChapterRecordsCache::mOwnRanking{};

namespace {

// An empty callback is turned away here too, so a request may pass none and just have the list
// fetched.
bool RunsNow(const TimerEvents::Callback& callback) {
  return callback && (!callback.hasOwner() || callback.ownerAlive());
}

}  // namespace

void RecentChapterRecordsCache::requestTowerRankingList(int16_t towerKind, Callback callback) {
  // Checked before the cast to an index: -1 would otherwise become a huge std::size_t and reach
  // far outside the array.
  if (!IsTowerKind(towerKind)) {
    Log::Warning("tower ranking list of unknown tower kind {0} not requested", towerKind);
    return;
  }
  Instance& instance = mTowerRankingList[static_cast<std::size_t>(towerKind)];
  if (instance.initFinish) {
    if (RunsNow(callback)) callback.Run();
    return;
  }
  // Queued before the request goes out, so the callback is already waiting whenever the reply is
  // handled.
  instance.mCallbackList.push_back(std::move(callback));
  ServerRequest::RequestTowerRankingList(towerKind);
}

const std::vector<DataStructure::BattleRecord>& RecentChapterRecordsCache::GetTowerRankingList(int16_t towerKind) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<DataStructure::BattleRecord> kNone;
  if (!IsTowerKind(towerKind)) return kNone;
  return mTowerRankingList[static_cast<std::size_t>(towerKind)].mRecords;
}

void RecentChapterRecordsCache::requestRecentChapterRecords(int32_t chapter, Callback callback) {
  // The entry exists from here on, so GetRecentChapterRecords gives an empty list rather than null
  // while the reply is still awaited.
  Instance& instance = mRecentChapterRecords[chapter];  // registered on first request
  if (instance.initFinish) {
    if (RunsNow(callback)) callback.Run();
    return;
  }
  instance.mCallbackList.push_back(std::move(callback));
  ServerRequest::RequestRecentChapterRecords(chapter);
}

// Entries of a std::map stay in place when others are added, so the pointer outlasts requests for
// other chapters; Reset ends it.
const std::vector<DataStructure::BattleRecord>* RecentChapterRecordsCache::GetRecentChapterRecords(int32_t chapter) {
  auto found = mRecentChapterRecords.find(chapter);
  return found == mRecentChapterRecords.end() ? nullptr : &found->second.mRecords;
}

void RecentChapterRecordsCache::handleRequestTowerRankingList(NetReader& reader) {
  const int16_t towerKind = reader.ReadI16();
  if (!IsTowerKind(towerKind)) {
    Log::Warning("tower ranking list of unknown tower kind {0} ignored", towerKind);
    return;
  }
  const int32_t ownRanking = reader.ReadI32();
  const int16_t count = reader.ReadI16();
  // Read whole before anything changes: a count the frame cannot hold throws here and
  // leaves the held list, and its waiting callers, as they were.
  std::vector<DataStructure::BattleRecord> records = WireRecord::ReadList<DataStructure::BattleRecord>(reader, count);

  Instance& instance = mTowerRankingList[static_cast<std::size_t>(towerKind)];
  instance.mRecords = std::move(records);
  mOwnRanking[static_cast<std::size_t>(towerKind)] = ownRanking;
  // An empty list of a player ranked 50 or better (0 is unranked) stays incomplete, so
  // that the next request asks the server again.
  instance.initFinish = !instance.mRecords.empty() || ownRanking > kEmptyListRankingLimit;
  // Waiting callers are served even when the list stays incomplete. An empty list with own ranking
  // 50 runs them and lets the next request ask again; with 51 the empty list is settled.
  RunCallbacks(instance);
}

void RecentChapterRecordsCache::handleRequestRecentChapterRecords(NetReader& reader) {
  // The count comes before the chapter id here, while the tower reply puts its kind first and its
  // count last.
  const int16_t count = reader.ReadI16();
  const int32_t chapter = reader.ReadI32();
  // Read into a local first, so a throw while reading neither registers the chapter nor touches
  // its list.
  std::vector<DataStructure::BattleRecord> records = WireRecord::ReadList<DataStructure::BattleRecord>(reader, count);

  Instance& instance = mRecentChapterRecords[chapter];
  instance.mRecords.insert(instance.mRecords.end(), records.begin(), records.end());
  instance.initFinish = true;
  RunCallbacks(instance);
}

void RecentChapterRecordsCache::RunCallbacks(Instance& instance) {
  // Taken out first: a callback may ask again (and queue itself for the next reply) or
  // wake the host, which replaces the tower lists.
  std::vector<Callback> callbacks = std::move(instance.mCallbackList);
  instance.mCallbackList.clear();
  // The loop works on the local list and leaves the instance alone, so a callback may even call
  // Reset, which destroys the chapter entries. Owners are checked just before each run because an
  // earlier callback may have ended a later one's owner.
  for (const Callback& callback : callbacks)
    if (RunsNow(callback)) callback.Run();
}

void RecentChapterRecordsCache::Reset() {
  // Callbacks still waiting on either kind of list are dropped without running.
  mTowerRankingList = {};
  mRecentChapterRecords.clear();
  mOwnRanking = {};
}

void RecentChapterRecordsCache::Awake() {
  for (Instance& instance : mTowerRankingList) instance = Instance();
  mOwnRanking = {};
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::PlayerRequestTowerRankingList, this,
                  &RecentChapterRecordsCache::handleRequestTowerRankingList);
  world.Subscribe(PlayerMessage::PlayerRequestRecentChapterRecords, this,
                  &RecentChapterRecordsCache::handleRequestRecentChapterRecords);
}

void RecentChapterRecordsCache::Register() {
  ComponentRegistry::Register<RecentChapterRecordsCache>("RecentChapterRecordsCache");
}
