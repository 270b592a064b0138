/*
 * Reads the season position in wire order and answers which collectibles of the current zone are
 * taken.
 */
#include "model/RealmSaveState.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void RealmSaveState::Read(NetReader& reader) {
  mLevel = reader.ReadI16();
  mExperience = reader.ReadI32();
  mPreviousZone = reader.ReadI16();
  mCurrentZone = reader.ReadI16();
  mCurrentZoneRequirement = reader.ReadI16();
  mCurrentZoneProgress = reader.ReadI16();
  mCurrentZoneCollectibleStatus = reader.ReadI32();
  mPlayerSpecificSeed = reader.ReadI32();
  WireRecord::ReadArray(reader, mLocation);
  mTotalEncounter = reader.ReadI32();
  mTotalZoneClear = reader.ReadI32();
  mTotalCurrency = reader.ReadI32();
  mCurrency = reader.ReadI32();
  mCredit = reader.ReadI32();
  mReviveCount = reader.ReadI16();
}

bool RealmSaveState::IsCollectibleTaken(int32_t order) const {
  if (order < 0 || order > 31) return false;
  // The unsigned cast keeps bit 31 from being spread by the shift. With status 5 (binary 101),
  // order 2 gives 1, taken, and order 1 gives 0.
  return (static_cast<uint32_t>(mCurrentZoneCollectibleStatus) >> order & 1u) != 0;
}

}  // namespace DataStructure
