/*
 * Fills the season window in wire order: 4 + 8 + 8 = 20 bytes.
 */
#include "model/LegionSchedule.h"

#include "net/NetReader.h"

namespace DataStructure {

void LegionSchedule::Read(NetReader& reader) {
  mCatalog = reader.ReadI32();
  mStartTime = reader.ReadI64();
  mEndTime = reader.ReadI64();
}

}  // namespace DataStructure
