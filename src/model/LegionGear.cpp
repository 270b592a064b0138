/*
 * Reads the gear record, then the 6 bytes that say who wears it and where.
 */
#include "model/LegionGear.h"

#include "net/NetReader.h"

namespace DataStructure {

void LegionGear::Read(NetReader& reader) {
  mInstance.Read(reader);
  mEquipPawn = reader.ReadI32();
  mEquipPlace = reader.ReadI16();
}

}  // namespace DataStructure
