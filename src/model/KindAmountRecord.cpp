/*
 * Reads a kind and the amount held, 4 bytes each.
 */
#include "model/KindAmountRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void KindAmountRecord::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mAmount = reader.ReadI32();
}

}  // namespace DataStructure
