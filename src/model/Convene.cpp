/*
 * Decodes a milestone from two 32-bit values, rarity before total.
 */
#include "model/Convene.h"

#include "net/NetReader.h"

namespace DataStructure {

void Convene::Read(NetReader& reader) {
  mPawnRarity = reader.ReadI32();
  mPawnTotal = reader.ReadI32();
}

}  // namespace DataStructure
