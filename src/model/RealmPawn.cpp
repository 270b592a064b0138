/*
 * Reads the nested hero record, then 26 bytes of run data.
 */
#include "model/RealmPawn.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmPawn::Read(NetReader& reader) {
  mInstance.Read(reader);
  mOriginalID = reader.ReadI32();
  mRecruitZone = reader.ReadI16();
  mRecruitZoneLevel = reader.ReadI16();
  mPartyOrder = reader.ReadI16();
  // Sent as 16 bits although the enum is 32 bits wide.
  mFlags = static_cast<RealmPawnFlags>(reader.ReadI16());
  mLostEnergy = reader.ReadI16();
  mBattles = reader.ReadI32();
  mKills = reader.ReadI32();
  mDamageDealt = reader.ReadI32();
}

}  // namespace DataStructure
