/*
 * Reads the nested records back to back; the fixed array sizes, four heroes and 32 talents, stand
 * in for counts.
 */
#include "model/ArenaRivalAggregation.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void ArenaRivalAggregation::Read(NetReader& reader) {
  mInfo.Read(reader);
  mMirror.Read(reader);
  WireRecord::ReadRecords(reader, mTeam);
  WireRecord::ReadRecords(reader, mTalents);
}

}  // namespace DataStructure
