/*
 * Supplies short hero descriptions by player and hero id. The own player's are built on demand
 * from the local roster and gear; other players' come from a cache that server replies fill.
 * Callers bind a callback, which runs at once when nothing has to be fetched and otherwise waits
 * in the player's entry until a reply with heroes arrives. Callbacks receive no data, so they read
 * the cache themselves.
 */
#include "state/PawnBriefCache.h"

#include <utility>

#include "core/Events.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/PawnsBriefList.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"

std::vector<PawnBriefCache::BriefPtr> PawnBriefCache::GetPawnsBrief(int32_t player, std::span<const int32_t> ids) {
  const PawnBriefInstance& entry = mInstances[player];
  const bool own = player == LocalPlayer::guid();
  // One slot per requested id, in the same order; an id below 1 or a hero not found leaves its
  // slot null.
  std::vector<BriefPtr> briefs(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] < 1) continue;
    if (own) {
      briefs[i] = OwnBrief(ids[i]);
    } else if (const auto it = entry.mPawnCaches.find(ids[i]); it != entry.mPawnCaches.end()) {
      briefs[i] = it->second;
    }
  }
  return briefs;
}

PawnBriefCache::BriefPtr PawnBriefCache::GetPawnBrief(int32_t player, int32_t id) {
  return GetPawnsBrief(player, std::span<const int32_t>(&id, 1))[0];
}

PawnBriefCache::BriefPtr PawnBriefCache::OwnBrief(int32_t id) {
  const LocalPlayer::PawnPtr pawn = LocalPlayer::GetPawn(id);
  if (!pawn) return nullptr;
  // Built anew on each call, so a brief obtained earlier does not follow later gear changes.
  auto brief = std::make_shared<DataStructure::PawnBrief>();
  brief->mInstance = pawn->instance();
  // The last matching piece in inventory order wins.
  for (const LocalPlayer::GearPtr& gear : LocalPlayer::gears()) {
    if (gear->exclusivePawn() != id) continue;
    if (gear->type() == GearType::Skill && gear->subType() == 0) brief->mUltraKind = gear->kind();
    if (gear->type() == GearType::Skin) brief->mSkinKind = gear->kind();
  }
  return brief;
}

bool PawnBriefCache::ShouldUpdatePawnBrief(int32_t player, std::span<const int32_t> ids) {
  if (player == LocalPlayer::guid()) {
    for (int32_t id : ids)
      if (id > 0 && !LocalPlayer::GetPawn(id)) return true;
    return false;
  }
  const auto it = mInstances.find(player);
  // A player without an entry needs a load whatever the ids are. With heroes 7 and 9 cached,
  // asking for 7, 0, 9 needs none, while 7, 8 does.
  if (it == mInstances.end()) return true;
  for (int32_t id : ids)
    if (id > 0 && !it->second.mPawnCaches.contains(id)) return true;
  return false;
}

void PawnBriefCache::BindTeam(int32_t player, std::span<const int32_t> ids, Callback callback) {
  // The own player's heroes come from the roster, which no reply will add to: what it
  // lacks now stays lacking, so there is nothing to wait for.
  const bool needed = player != LocalPlayer::guid() && ShouldUpdatePawnBrief(player, ids);
  // Comes after the check above on purpose: this access creates a missing entry, and
  // ShouldUpdatePawnBrief treats a missing entry as a reason to load.
  PawnBriefInstance& entry = mInstances[player];
  if (!needed) {
    if (callback) callback();
    return;
  }
  // Queued before the request goes out, so the callback is in place when the reply is handled.
  if (callback) entry.mToDoList.push_back(std::move(callback));
  UpdatePawnBrief(player, ids);
}

void PawnBriefCache::BindPawn(int32_t player, int32_t id, Callback callback) {
  BindTeam(player, std::span<const int32_t>(&id, 1), std::move(callback));
}

void PawnBriefCache::UpdatePawnBrief(int32_t player, std::span<const int32_t> ids) {
  if (player == LocalPlayer::guid()) return;
  const auto it = mInstances.find(player);
  if (it == mInstances.end()) {
    ServerRequest::PawnsBriefLoad(player, ids);
    return;
  }
  // The missing ids in their order at the front, 0 in the places left: the count stays
  // the full length.
  std::vector<int32_t> missing(ids.size(), 0);
  std::size_t n = 0;
  // With ids 4, 0, 7, 9 and hero 7 cached, the request carries 4, 9, 0, 0.
  for (int32_t id : ids)
    if (id > 0 && !it->second.mPawnCaches.contains(id)) missing[n++] = id;
  if (n == 0) return;
  ServerRequest::PawnsBriefLoad(player, missing);
}

// Callbacks still waiting are dropped with their entries and do not run.
void PawnBriefCache::Clear() { mInstances.clear(); }

void PawnBriefCache::HandlePawnsBriefLoad(NetReader& reader) {
  DataStructure::PawnsBriefList list;
  list.Read(reader);
  if (list.mPawns.empty()) return;
  PawnBriefInstance& entry = mInstances[list.playerID];
  // The own player's heroes are not stored, since lookups take them from the roster; waiting
  // callbacks still run. For others a new object replaces the old one, so a holder of the old
  // pointer keeps an unchanged brief.
  if (list.playerID != LocalPlayer::guid())
    for (const DataStructure::PawnBrief& brief : list.mPawns)
      if (brief.mInstance.mID > 0)
        entry.mPawnCaches[brief.mInstance.mID] = std::make_shared<const DataStructure::PawnBrief>(brief);
  // Served once: the list is taken out before the calls, which may bind again.
  const std::vector<Callback> todo = std::exchange(entry.mToDoList, {});
  // No test for empty is needed, because BindTeam queues only callbacks that are set.
  for (const Callback& callback : todo) callback();
}

void PawnBriefCache::Awake() {
  Clear();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::PawnsBriefLoad, this,
                                                   &PawnBriefCache::HandlePawnsBriefLoad);
  Events::Subscribe(EventEnum::Logout, this, &PawnBriefCache::OnLogout);
}

void PawnBriefCache::Register() { ComponentRegistry::Register<PawnBriefCache>("PawnBriefCache"); }
