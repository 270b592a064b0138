/*
 * Reads a zone's state from 14 bytes in wire order.
 */
#include "model/RealmZoneInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmZoneInstance::Read(NetReader& reader) {
  mZone = reader.ReadI16();
  mZoneLevel = reader.ReadI16();
  // The flag takes a whole 16-bit word; zero and negative values read as locked.
  mFacilityUnlocked = reader.ReadI16() > 0;
  mTutorSkillKind = reader.ReadI32();
  mTutorUse = reader.ReadI16();
  mEnergyRefillUse = reader.ReadI16();
}

}  // namespace DataStructure
