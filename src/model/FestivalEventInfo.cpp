/*
 * Decodes the festival season from 44 bytes; the last-change time comes at the very end, after
 * both point counters, apart from the other two times.
 */
#include "model/FestivalEventInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void FestivalEventInfo::Read(NetReader& reader) {
  mSeasonID = reader.ReadI32();
  mStartTimeStamp = reader.ReadI64();
  mEndedTimeStamp = reader.ReadI64();
  mLastCliamDay = reader.ReadI32();
  mLastCliamCount = reader.ReadI32();
  WireRecord::ReadArray(reader, mPoint);
  mLastTimeStamp = reader.ReadI64();
}

}  // namespace DataStructure
