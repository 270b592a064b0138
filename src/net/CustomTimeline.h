#pragma once
// CustomTimeline: one window of a custom time-line (the limited cumulative recharge
// event), as message CustomTimelineReplicate carries it.

#include <cstdint>

class NetReader;

// i16 on the wire; any other value read is kept as it stands.
enum class CustomTimelineType : int16_t {
  All = 0,
  LimitCumulativeRecharge = 1,
};

struct CustomTimeline {
  int32_t mId = 0;  // number of the window; the event keys its period records by it
  CustomTimelineType mType = CustomTimelineType::All;
  int64_t mStartTime = 0;
  int64_t mEndTime = 0;
  int64_t mEventTime = 0;  // the event ends for the player here; dropped once passed

  // i32 id, i16 type, i64 start, i64 end, i64 event time.
  static constexpr int kWireSize = 30;
  void Read(NetReader& reader);
};
