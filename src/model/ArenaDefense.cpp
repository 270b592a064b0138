/*
 * Decodes one 28-byte log entry; the fields are packed without padding, so the calls must keep
 * this order.
 */
#include "model/ArenaDefense.h"

#include "net/NetReader.h"

namespace DataStructure {

void ArenaDefense::Read(NetReader& reader) {
  mServerID = reader.ReadI32();
  mID = reader.ReadI32();
  mAttackerID = reader.ReadI32();
  mPerformance = reader.ReadI16();
  mTime = reader.ReadI64();
  mPeriod = reader.ReadI32();
  mResolution = reader.ReadI16();
}

}  // namespace DataStructure
