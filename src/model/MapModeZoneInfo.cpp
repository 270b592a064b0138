/*
 * Reads a zone record in two stages, 6 bytes in Read and 20 in Parse, so a caller that has the
 * leading fields can start at Parse.
 */
#include "model/MapModeZoneInfo.h"

#include "net/NetReader.h"

namespace DataStructure {

void MapModeZoneInfo::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mZone = reader.ReadI16();
  Parse(reader);
}

void MapModeZoneInfo::Parse(NetReader& reader) {
  mZoneLevel = reader.ReadI16();
  // The word is signed: 0 and negative values leave the facility locked.
  mFacilityUnlocked = reader.ReadI16() > 0;
  mTutorSkillKind = reader.ReadI32();
  mTutorUse = reader.ReadI16();
  mEnergyRefillUse = reader.ReadI16();
  mDoorOpened = reader.ReadI32();
  mRandomSeed = reader.ReadI32();
}

}  // namespace DataStructure
