/*
 * Reads the fields in wire order, with the 64-bit time between the 32-bit type and parameter.
 */
#include "model/RealmArtifactInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmArtifactInstance::Read(NetReader& reader) {
  mType = static_cast<RealmArtifactType>(reader.ReadI32());
  mLastActivateTime = reader.ReadI64();
  mParameter = reader.ReadI32();
  mAvaliableCount = reader.ReadI32();
}

}  // namespace DataStructure
