/*
 * Decodes both 16-bit counts before both 32-bit windows, so a pack's two values are not adjacent.
 */
#include "model/EventRoyalSupplyInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void EventRoyalSupplyInstance::Read(NetReader& reader) {
  WireRecord::ReadArray(reader, mSupplyCount);
  WireRecord::ReadArray(reader, mSupplyPeriod);
}

}  // namespace DataStructure
