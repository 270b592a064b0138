/*
 * Fills the timeline's four fields; the reads must follow the wire order.
 */
#include "net/ServerTimeline.h"

#include "net/NetReader.h"

void ServerTimeline::Read(NetReader& reader) {
  mType = static_cast<TimelineType>(reader.ReadI16());
  mStartTime = reader.ReadI64();
  mEndTime = reader.ReadI64();
  mRepeat = reader.ReadI32();
}
