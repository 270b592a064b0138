/*
 * Reads the nested hero record first, then the skin and ultra kinds.
 */
#include "model/PawnBrief.h"

#include "net/NetReader.h"

namespace DataStructure {

void PawnBrief::Read(NetReader& reader) {
  mInstance.Read(reader);
  mSkinKind = reader.ReadI32();
  mUltraKind = reader.ReadI32();
}

}  // namespace DataStructure
