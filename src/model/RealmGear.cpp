/*
 * Reads a gear's own record first, then the eight bytes that tie it to the run.
 */
#include "model/RealmGear.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmGear::Read(NetReader& reader) {
  mInstance.Read(reader);
  mEquipPawn = reader.ReadI32();
  mEquipPlace = reader.ReadI16();
  mObtainStatus = reader.ReadI16();
}

}  // namespace DataStructure
