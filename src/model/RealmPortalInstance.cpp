/*
 * Reads the two zone ids, then the 64-bit cooldown end: 12 bytes in all.
 */
#include "model/RealmPortalInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmPortalInstance::Read(NetReader& reader) {
  mZoneA = reader.ReadI16();
  mZoneB = reader.ReadI16();
  mCooldownEndTime = reader.ReadI64();
}

}  // namespace DataStructure
