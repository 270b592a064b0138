#pragma once
// The Explore cache's records as the server's messages carry them, handed straight to the
// cache's handlers (no connection): the save (7001), a zone (7003) and the zone's enemies
// (7004); and the season's time-line (RealmExplorePeriod) as the server replicates it.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/Timelines.h"
#include "state/LocalExplore.h"
#include "support/TestServer.h"

namespace explore_entry_frames {

template <class Handler>
void Deliver(Handler handler, const TestFrame& frame) {
  const std::vector<uint8_t> bytes = frame.bytes();
  const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
  NetReader reader(body);
  LocalExplore cache;
  (cache.*handler)(reader);
}

// The party in zone, with entryTimes door entries left, its season from start to end.
inline void DeliverSave(int64_t start, int64_t end, int32_t zone = 3, int32_t entryTimes = 5) {
  Deliver(&LocalExplore::HandleSaveUpdate, TestFrame(7001)
                                               .I32(9)
                                               .I32(1)
                                               .I32(1)
                                               .I32(2)
                                               .I32(zone)
                                               .I32(0)
                                               .I32(zone)
                                               .I32(entryTimes)
                                               .I32(0)
                                               .I32(0)
                                               .I64(start)
                                               .I64(end));
}

inline void DeliverZone(int16_t zone, int16_t level, bool facilityUnlocked) {
  Deliver(&LocalExplore::HandleZoneUpdate,
          TestFrame(7003).I32(9).I16(zone).I16(level).I16(facilityUnlocked ? 1 : 0).I32(0).I16(0).I16(0).I32(0).I32(7));
}

// Enemies of type 0 in zone, the first `defeated` of them no longer idle.
inline void DeliverEnemies(int16_t zone, int count, int defeated) {
  TestFrame f(7004);
  f.I32(count);
  for (int i = 0; i < count; ++i)
    f.I32(9)
        .I32(100 + i)
        .I16(zone)
        .I16(0)
        .I32(50)
        .I16(0)
        .I16(i < defeated ? 1 : 0)
        .I16(1)
        .I16(3)
        .I32(0)
        .I32(11)
        .I32(12)
        .I32(0);
  Deliver(&LocalExplore::HandleEnemyUpdate, f);
}

inline void LoadTimeline(int64_t start, int64_t end) {
  WireBlob body;
  body.I16(1).I16(static_cast<int16_t>(TimelineType::RealmExplorePeriod)).I64(start).I64(end).I32(1);
  NetReader reader(body.bytes());
  Timelines timelines;
  timelines.HandleTimelineReplicate(reader);
}

}  // namespace explore_entry_frames
