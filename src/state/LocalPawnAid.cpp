/*
 * Keeps the lent heroes as two parallel lists: the aid records, which the handlers edit, and the
 * views, which RefreshPawnAid rebuilds from them. A handler that changes the records has to end
 * with that rebuild, or GetPawn and HasBetterFetterPawn, which read the views alone, would answer
 * from old data. Records are identified by aid id, and those of the account's own player are
 * skipped on load and update.
 */
#include "state/LocalPawnAid.h"

#include "core/Events.h"
#include "model/FetterGroupInstance.h"
#include "model/PawnView.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"

using DataStructure::PawnAidInstance;

// Makes new view objects each time, so a pointer taken earlier from GetPawn stays alive but is no
// longer the one in the list.
void LocalPawnAid::RefreshPawnAid() {
  mPawnAids.clear();
  mPawnAids.reserve(mAidList.size());
  for (const PawnAidInstance& aid : mAidList) mPawnAids.push_back(std::make_shared<Wrapper::Pawn>(aid.mBase));
}

LocalPawnAid::PawnPtr LocalPawnAid::GetPawn(int64_t aidID) {
  for (const PawnPtr& pawn : mPawnAids)
    if (pawn->aidID() == aidID) return pawn;
  return nullptr;
}

bool LocalPawnAid::HasBetterFetterPawn(const PawnFetterTable::Data* row, int32_t condSlot,
                                       const DataStructure::FetterGroupInstance* group) {
  // The sign is tested before the cast: -1 as std::size_t would become a huge index.
  if (!row || condSlot < 0 || static_cast<std::size_t>(condSlot) >= row->mPawnKind.size()) return false;
  const auto slot = static_cast<std::size_t>(condSlot);
  const int32_t kind = row->mPawnKind[slot];
  if (kind <= 0) return false;
  for (const PawnPtr& pawn : mPawnAids) {
    if (pawn->kind() != kind) continue;
    // No group, or a group too short to have this slot, counts as an open slot.
    if (!group || slot >= group->mPawn.size()) return true;
    const DataStructure::FetterBaseInstance& member = group->mPawn[slot];
    const bool empty = member.mPawnID == 0 && member.mPawnKind == 0;
    if (empty || member.mPawnAidID == 0) return true;
    // This same lent hero already fills the slot. Another of its kind may still be better, so the
    // search goes on.
    if (member.mPawnAidID == pawn->aidID()) continue;
    if (member.mPawnRarity < pawn->rarity() && row->IsNextRarity(member.mPawnRarity, pawn->rarity())) return true;
  }
  return false;
}

void LocalPawnAid::Clear() {
  mAidList.clear();
  mPawnAids.clear();
}

PawnAidInstance* LocalPawnAid::FindAid(int64_t aidID) {
  for (PawnAidInstance& aid : mAidList)
    if (aid.mBase.mPawnAidID == aidID) return &aid;
  return nullptr;
}

// Every entry is read before any is kept: a run cut short (no end marker before the
// frame ends) fails whole. The run is bounded by the frame: each entry is checked
// against the bytes left before it is stored.
void LocalPawnAid::HandlePawnAidOtherLoad(NetReader& reader) {
  std::vector<PawnAidInstance> entries;
  int16_t marker = reader.ReadI16();
  // Leaves before the rebuild. Another first marker, such as 2, gives an empty run that still
  // rebuilds the views.
  if (marker == 0) return;
  while (marker == 1) {
    // The record must fit in what is left before room is made for it.
    WireRecord::CheckCount(reader, 1, WireRecord::MinWireSize<PawnAidInstance>());
    PawnAidInstance& entry = entries.emplace_back();
    entry.Read(reader);
    marker = reader.ReadI16();
  }
  const int32_t self = LocalPlayer::guid();
  for (const PawnAidInstance& entry : entries) {
    // FindAid also sees entries appended earlier in this loop, so an aid id repeated within one
    // run is kept once. A record already held is not changed by a load.
    if (entry.mPlayerID == self || FindAid(entry.mBase.mPawnAidID)) continue;
    mAidList.push_back(entry);
  }
  RefreshPawnAid();
}

void LocalPawnAid::HandlePawnAidOtherUpdate(NetReader& reader) {
  PawnAidInstance update;
  update.Read(reader);
  if (update.mPlayerID == LocalPlayer::guid()) return;
  if (PawnAidInstance* held = FindAid(update.mBase.mPawnAidID)) {
    held->mBase.mPawnLevel = update.mBase.mPawnLevel;
    held->mBase.mPawnRarity = update.mBase.mPawnRarity;
  } else {
    mAidList.push_back(update);
  }
  RefreshPawnAid();
}

void LocalPawnAid::HandlePawnAidOtherRemove(NetReader& reader) {
  const int64_t aidID = reader.ReadI64();
  for (auto it = mAidList.begin(); it != mAidList.end(); ++it) {
    if (it->mBase.mPawnAidID == aidID) {
      mAidList.erase(it);
      break;
    }
  }
  // Runs for an unlisted id too, which leaves the records unchanged.
  RefreshPawnAid();
}

void LocalPawnAid::OnLogout() { Clear(); }

void LocalPawnAid::Awake() {
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::PawnAidOtherLoad, this, &LocalPawnAid::HandlePawnAidOtherLoad);
  world.Subscribe(PlayerMessage::PawnAidOtherUpdate, this, &LocalPawnAid::HandlePawnAidOtherUpdate);
  world.Subscribe(PlayerMessage::PawnAidOtherRemove, this, &LocalPawnAid::HandlePawnAidOtherRemove);
  Events::Subscribe(EventEnum::Logout, this, &LocalPawnAid::OnLogout);
}

void LocalPawnAid::Register() { ComponentRegistry::Register<LocalPawnAid>("LocalPawnAid"); }
