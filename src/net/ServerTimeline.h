#pragma once
// ServerTimeline: one window of a time-line the server schedules (the royal supply
// event, the Realm and Explore seasons), as message ServerTimelineReplicate carries it.

#include <cstdint>

class NetReader;

// i16 on the wire; any other value read is kept as it stands.
enum class TimelineType : int16_t {
  Nothing = 0,
  EventEarlyAdopter = 101,
  EventRoyalSupply = 102,
  RealmPeriod = 1001,
  RealmExplorePeriod = 1002,
};

struct ServerTimeline {
  TimelineType mType = TimelineType::Nothing;
  int64_t mStartTime = 0;  // opens, server seconds since 1970 UTC
  int64_t mEndTime = 0;    // closes
  int32_t mRepeat = 0;     // running number of the current repetition (period, season)

  // i16 type, i64 start, i64 end, i32 repeat.
  static constexpr int kWireSize = 22;
  void Read(NetReader& reader);
};
