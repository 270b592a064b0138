/*
 * Fetches team snapshots by player and kind and shares each reply among the callers waiting for
 * it. Bind creates the entry and sends the request, the reply handler fills the entry and runs the
 * waiting callbacks, and GetSnapshot only reads. An entry that is not ready marks a request under
 * way, so further binds wait on it without sending another.
 */
#include "state/TeamSnapshotCache.h"

#include <utility>

#include "core/Events.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/AccountBriefCache.h"

const DataStructure::TeamSnapshot* TeamSnapshotCache::GetSnapshot(int32_t player, int32_t kind) {
  const auto it = mInstances.find(MakeKey(player, kind));
  // Null also while a refresh is under way, though the entry still holds the earlier snapshot.
  return it != mInstances.end() && it->second.mReady ? it->second.mSnapshot.get() : nullptr;
}

void TeamSnapshotCache::Bind(int32_t player, int32_t kind, Callback callback) {
  const int64_t key = MakeKey(player, kind);
  auto it = mInstances.find(key);
  if (it == mInstances.end()) {
    it = mInstances.emplace(key, SnapshotInstance{}).first;
    ServerRequest::TeamSnapshotLoad(player, kind);
  } else if (it->second.mReady &&
             AccountBriefCache::ShouldBeRefresh(it->second.mLastRequestTime, ServerReplication::serverTime())) {
    // Set before the request, so binds made until the reply arrives join the waiting list instead
    // of asking again.
    it->second.mReady = false;
    ServerRequest::TeamSnapshotLoad(player, kind);
  }
  SnapshotInstance& entry = it->second;
  // A ready entry answers once and ignores the callback's result. Otherwise the callback first
  // runs with null, and only one that returns true is kept for the reply.
  if (entry.mReady) {
    if (callback) callback(entry.mSnapshot.get());
  } else if (callback && callback(nullptr)) {
    entry.mToDoList.push_back(std::move(callback));
  }
}

void TeamSnapshotCache::Clear() { mInstances.clear(); }

void TeamSnapshotCache::HandleTeamSnapshotLoad(NetReader& reader) {
  auto snapshot = std::make_shared<DataStructure::TeamSnapshot>();
  snapshot->Read(reader);
  const auto it = mInstances.find(MakeKey(snapshot->mPlayerID, snapshot->mKind));
  // A reply whose entry is gone, for instance after Clear, is dropped.
  if (it == mInstances.end()) return;
  SnapshotInstance& entry = it->second;
  entry.mSnapshot = snapshot;
  entry.mReady = true;
  entry.mLastRequestTime = ServerReplication::serverTime();
  // The entry is complete and its list taken out before any callback runs, so a callback may bind
  // again. The loop uses only locals, and the local snapshot pointer keeps the data alive even if
  // a callback clears the cache.
  const std::vector<Callback> todo = std::exchange(entry.mToDoList, {});
  for (const Callback& callback : todo) callback(snapshot.get());
}

void TeamSnapshotCache::Awake() {
  Clear();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::TeamSnapshotLoad, this,
                                                   &TeamSnapshotCache::HandleTeamSnapshotLoad);
  Events::Subscribe(EventEnum::Logout, this, &TeamSnapshotCache::OnLogout);
}

void TeamSnapshotCache::Register() { ComponentRegistry::Register<TeamSnapshotCache>("TeamSnapshotCache"); }
