/*
 * Decodes a 12-byte tier change, the old tier before the new one.
 */
#include "model/ArenaRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void ArenaRecord::Read(NetReader& reader) {
  mPlayerID = reader.ReadI32();
  mTierBefore = reader.ReadI16();
  mTierAfter = reader.ReadI16();
  mStanding = reader.ReadI32();
}

}  // namespace DataStructure
