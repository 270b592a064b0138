/*
 * Reads a stock record of 8 bytes, kind before amount.
 */
#include "model/KindAmount.h"

#include "net/NetReader.h"

namespace DataStructure {

void KindAmount::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mAmount = reader.ReadI32();
}

}  // namespace DataStructure
