/*
 * Reads the catalog key and two bests, the damage as 64 bits.
 */
#include "model/RangingHistory.h"

#include "net/NetReader.h"

namespace DataStructure {

void RangingHistory::Read(NetReader& reader) {
  mCatalog = reader.ReadI32();
  mMaxDrops = reader.ReadI32();
  mMaxDamage = reader.ReadI64();
}

}  // namespace DataStructure
