/*
 * Decodes tower progress: five floors, the day start, then five victory counts, 20 + 8 + 20 bytes.
 */
#include "model/ChallengeTowerData.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void ChallengeTowerData::Read(NetReader& reader) {
  WireRecord::ReadArray(reader, mFloor);
  mTimeline = reader.ReadI64();
  WireRecord::ReadArray(reader, mLimitCnt);
}

}  // namespace DataStructure
