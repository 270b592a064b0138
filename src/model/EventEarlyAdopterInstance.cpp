/*
 * Decodes the points, then three 16-bit reward states: 4 + 6 = 10 bytes.
 */
#include "model/EventEarlyAdopterInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void EventEarlyAdopterInstance::Read(NetReader& reader) {
  mPoints = reader.ReadI32();
  WireRecord::ReadArray(reader, mStatus);
}

}  // namespace DataStructure
