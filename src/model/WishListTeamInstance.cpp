/*
 * Reads one faction's wish list, edits it and writes it back. Lookups and edits are bounded by
 * UsablePlaces rather than by the raw capacity. ModifyPawnId marks the list dirty, which lets the
 * next Write send it.
 */
#include "model/WishListTeamInstance.h"

#include <algorithm>
#include "model/WireRecord.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"

namespace DataStructure {

void WishListTeamInstance::Read(NetReader& reader) {
  mFaction = reader.ReadI32();
  mCapacity = reader.ReadI32();
  WireRecord::ReadArray(reader, mPawnid);
}

// A capacity of 9 gives 6 and one of -2 gives 0, so loops up to this value stay inside the array.
int32_t WishListTeamInstance::UsablePlaces() const { return std::clamp(mCapacity, 0, kPlaces); }

bool WishListTeamInstance::Write(NetPacket& packet) {
  if (!mDirty) return false;
  const int32_t places = UsablePlaces();
  packet.Push(mFaction);
  // The clamped count is sent instead of mCapacity so that it equals the number of ids that
  // follow.
  packet.Push(places);
  for (int32_t i = 0; i < places; ++i) packet.Push(mPawnid[static_cast<std::size_t>(i)]);
  mDirty = false;
  return true;
}

bool WishListTeamInstance::Existed(int32_t pawnId, int32_t& index) const {
  // Set first, so that a false return leaves the caller with -1.
  index = mcInvalidIndex;
  // 0 marks an empty place, so searching for it would report a space as a hero.
  if (pawnId <= 0) return false;
  for (int32_t i = 0; i < UsablePlaces(); ++i) {
    if (mPawnid[static_cast<std::size_t>(i)] == pawnId) {
      index = i;
      return true;
    }
  }
  return false;
}

int32_t WishListTeamInstance::GetNextSpace() const {
  for (int32_t i = 0; i < UsablePlaces(); ++i) {
    if (mPawnid[static_cast<std::size_t>(i)] == 0) return i;
  }
  return mcInvalidIndex;
}

bool WishListTeamInstance::ModifyPawnId(int32_t index, int32_t pawnId) {
  if (index < 0 || index >= UsablePlaces()) return false;
  mPawnid[static_cast<std::size_t>(index)] = pawnId;
  mDirty = true;
  return true;
}

int32_t WishListTeamInstance::Item(int32_t index) const {
  if (index < 0 || index >= UsablePlaces()) return 0;
  return mPawnid[static_cast<std::size_t>(index)];
}

}  // namespace DataStructure
