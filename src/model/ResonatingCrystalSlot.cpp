/*
 * Reads slot number, hero id and 64-bit reset time, 16 bytes in that order.
 */
#include "model/ResonatingCrystalSlot.h"

#include "net/NetReader.h"

namespace DataStructure {

void ResonatingCrystalSlot::Read(NetReader& reader) {
  mSlot = reader.ReadI32();
  mPawn = reader.ReadI32();
  mLastResetTime = reader.ReadI64();
}

}  // namespace DataStructure
