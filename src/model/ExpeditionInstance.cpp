/*
 * Decodes an expedition slot from 36 bytes.
 */
#include "model/ExpeditionInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void ExpeditionInstance::Read(NetReader& reader) {
  mChapter = reader.ReadI32();
  mLevel = reader.ReadI16();
  // The enum is 32 bits wide in memory but takes only 16 on the wire.
  mStatus = static_cast<ExpeditionStatus>(reader.ReadI16());
  mCollectTime = reader.ReadI64();
  WireRecord::ReadArray(reader, mPawns);
  mSeed = reader.ReadI32();
}

}  // namespace DataStructure
