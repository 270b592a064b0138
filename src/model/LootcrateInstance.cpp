/*
 * Reads a crate record as two 32-bit integers, kind before amount.
 */
#include "model/LootcrateInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void LootcrateInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mAmount = reader.ReadI32();
}

}  // namespace DataStructure
