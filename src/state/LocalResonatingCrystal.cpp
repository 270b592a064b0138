/*
 * Answers questions about the resonating crystal from three static stores: slot records, a
 * hero-to-slot index and the four top heroes. World messages fill them: each slot record, alone or
 * in a list, goes through UpdateSlot, which keeps the records and the index in step. Unlocked
 * counts and crystal levels are passed on to LocalPlayer, and the queries read them back from its
 * account record together with the crystal configuration. Each message handler ends in Refresh, so
 * an open screen redraws once per message, after the change is complete.
 */
#include "state/LocalResonatingCrystal.h"

#include <algorithm>
#include <limits>

#include "core/Events.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"

using DataStructure::ResonatingCrystalSlot;

// With no account record the level counts as 0, so the result then depends only on whether the
// configured minimum is 0 or lower.
bool LocalResonatingCrystal::IsGrowing() {
  const auto* account = LocalPlayer::accountInfo();
  const int32_t level = account ? account->mCrystalLevel : 0;
  return level >= ServerReplication::crystalModule().mCrystalMinLevel;
}

int32_t LocalResonatingCrystal::Capacity() {
  const auto* account = LocalPlayer::accountInfo();
  // The first term is widened to 64 bits so the whole sum is done in 64 bits and cannot wrap
  // before the clamp. With 5 default slots, 3 unlocked and a growing crystal the result is 5 + 3 +
  // 4 = 12.
  const int64_t capacity = int64_t{ServerReplication::crystalModule().mDefaultResonatingCrystalSlot} +
                           (account ? account->mResonatingCrystalSlot : 0) + (IsGrowing() ? kGrowingExtraSlots : 0);
  return static_cast<int32_t>(
      std::clamp<int64_t>(capacity, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t LocalResonatingCrystal::CrystalLevel() {
  if (IsGrowing()) {
    const auto* account = LocalPlayer::accountInfo();
    return account ? account->mCrystalLevel : 0;
  }
  // The maximum serves as the "no level found yet" mark, which the last line turns into 1.
  int32_t level = std::numeric_limits<int32_t>::max();
  for (const int32_t id : mTopPawns) {
    // One empty place settles the result, whatever the others hold: ids 7, 0, 9, 12 give 1. An id
    // the roster cannot resolve is only skipped, so levels 120, 95, unresolved, 101 give 95.
    if (id <= 0) return 1;
    // The record's level: a top hero that also sits in a slot must not ask the crystal
    // for its own level again.
    if (const auto pawn = LocalPlayer::GetPawn(id)) level = std::min<int32_t>(level, pawn->instance().mLevel);
  }
  return level == std::numeric_limits<int32_t>::max() ? 1 : level;
}

int32_t LocalResonatingCrystal::GetTopPawn(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= mTopPawns.size()) return 0;
  return mTopPawns[static_cast<std::size_t>(index)];
}

bool LocalResonatingCrystal::IsPawnInTopList(int32_t pawnID) {
  return std::find(mTopPawns.begin(), mTopPawns.end(), pawnID) != mTopPawns.end();
}

// The pointer leads into the live map. A later record for the same slot overwrites what it shows,
// and it dangles once the map is cleared, so look the slot up again instead of keeping it.
const ResonatingCrystalSlot* LocalResonatingCrystal::GetSlotInfo(int32_t slot) {
  const auto it = mSlots.find(slot);
  return it == mSlots.end() ? nullptr : &it->second;
}

void LocalResonatingCrystal::Clear() {
  mSlots.clear();
  mSlotsPawn.clear();
  mTopPawns.fill(0);
}

// A hero leaves the membership map only when it is listed under this slot: a hero the
// server already moved to another slot stays listed there.
void LocalResonatingCrystal::UpdateSlot(const ResonatingCrystalSlot& record) {
  auto held = mSlots.find(record.mSlot);
  if (held != mSlots.end()) {
    ResonatingCrystalSlot& slot = held.value();
    // Must run before the record is overwritten, since the old hero id is needed to find its
    // entry. Say hero 7 moves from slot 1 to slot 2 and slot 2's record comes first: the index
    // then says 7 -> 2, and when slot 1's record arrives empty, 2 differs from 1 and the entry
    // survives.
    if (slot.mPawn != record.mPawn) {
      const auto listed = mSlotsPawn.find(slot.mPawn);
      if (listed != mSlotsPawn.end() && listed->second == slot.mSlot) mSlotsPawn.erase(listed);
      if (record.mPawn > 0) mSlotsPawn[record.mPawn] = record.mSlot;
    }
    slot = record;
    return;
  }
  mSlots.emplace(record.mSlot, record);
  // A hero id of 0 or less means an empty slot: its record is kept, but nothing enters the index.
  if (record.mPawn > 0) mSlotsPawn[record.mPawn] = record.mSlot;
}

void LocalResonatingCrystal::Refresh() {
  // Calling an empty std::function throws, so the test is needed whenever no screen is open.
  if (screenRefresh) screenRefresh();
}

void LocalResonatingCrystal::HandleSlotSetPawn(NetReader& reader) {
  ResonatingCrystalSlot record;
  record.Read(reader);
  UpdateSlot(record);
  Refresh();
}

// Needs no code of its own: a record without a hero makes UpdateSlot drop the old hero from the
// index.
void LocalResonatingCrystal::HandleSlotRemovePawn(NetReader& reader) { HandleSlotSetPawn(reader); }

void LocalResonatingCrystal::HandleSlotAccelerate(NetReader& reader) { HandleSlotSetPawn(reader); }

void LocalResonatingCrystal::HandleSlotUnlock(NetReader& reader) {
  LocalPlayer::UpdateCrystalSlots(reader.ReadI32());
  Refresh();
}

// The slot list's count is 32-bit.
void LocalResonatingCrystal::HandleSlotInfoNotify(NetReader& reader) {
  const int32_t unlocked = reader.ReadI32();
  const auto records = WireRecord::ReadI32List<ResonatingCrystalSlot>(reader);
  LocalPlayer::UpdateCrystalSlots(unlocked);
  // The list is merged, not swapped in: slots it does not name keep their records, and if a slot
  // appears twice the later record wins.
  for (const auto& record : records) UpdateSlot(record);
  Refresh();
}

void LocalResonatingCrystal::HandleTopPawnsNotify(NetReader& reader) {
  std::array<int32_t, kTopPawnCount> ids{};
  WireRecord::ReadArray(reader, ids);
  mTopPawns = ids;
  Refresh();
}

void LocalResonatingCrystal::HandleUpgrade(NetReader& reader) {
  LocalPlayer::UpdateCrystalLevel(reader.ReadI32());
  Refresh();
}

void LocalResonatingCrystal::OnLogout() { Clear(); }

void LocalResonatingCrystal::Awake() {
  mSlots.clear();
  mSlotsPawn.clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  using C = LocalResonatingCrystal;
  world.Subscribe(PlayerMessage::ResonatingCrystalSlotSetPawn, this, &C::HandleSlotSetPawn);
  world.Subscribe(PlayerMessage::ResonatingCrystalSlotRemovePawn, this, &C::HandleSlotRemovePawn);
  world.Subscribe(PlayerMessage::ResonatingCrystalSlotAccelerate, this, &C::HandleSlotAccelerate);
  world.Subscribe(PlayerMessage::ResonatingCrystalSlotUnlock, this, &C::HandleSlotUnlock);
  world.Subscribe(PlayerMessage::ResonatingCrystalSlotInfoNotify, this, &C::HandleSlotInfoNotify);
  world.Subscribe(PlayerMessage::ResonatingCrystalTopPawnsNotify, this, &C::HandleTopPawnsNotify);
  world.Subscribe(PlayerMessage::ResonatingCrystalUpgrade, this, &C::HandleUpgrade);
  Events::Subscribe(EventEnum::Logout, this, &C::OnLogout);
}

void LocalResonatingCrystal::Register() {
  ComponentRegistry::Register<LocalResonatingCrystal>("LocalResonatingCrystal");
}
