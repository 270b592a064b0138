/*
 * Reads one fixed-size record; the order of the reads is the wire order.
 */
#include "net/CustomTimeline.h"

#include "net/NetReader.h"

void CustomTimeline::Read(NetReader& reader) {
  mId = reader.ReadI32();
  mType = static_cast<CustomTimelineType>(reader.ReadI16());
  mStartTime = reader.ReadI64();
  mEndTime = reader.ReadI64();
  mEventTime = reader.ReadI64();
}
