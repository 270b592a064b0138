/*
 * Reads a loadout with all 20 gear ids before the 20 places: 10 + 80 + 40 bytes make 130.
 */
#include "model/PawnLoadoutInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void PawnLoadoutInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mPawnID = reader.ReadI32();
  mType = reader.ReadI16();
  WireRecord::ReadArray(reader, mGears);
  WireRecord::ReadArray(reader, mGearPlaces);
}

}  // namespace DataStructure
