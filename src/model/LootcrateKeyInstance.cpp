/*
 * Reads a crate key record as two 32-bit integers, kind before amount.
 */
#include "model/LootcrateKeyInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void LootcrateKeyInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mAmount = reader.ReadI32();
}

}  // namespace DataStructure
