#pragma once
// The Explore cache's records as the server's messages carry them, handed straight to
// the cache's handlers (no connection): the save (7001), a zone (7003) and the heroes'
// health (7010).

#include <cstdint>
#include <utility>
#include <vector>

#include "MazeCacheFrames.h"
#include "state/LocalExplore.h"
#include "support/TestServer.h"

namespace explore_frames {

template <class Handler>
void Deliver(Handler handler, const TestFrame& frame) {
  DeliverTo<LocalExplore>(handler, frame);
}

// The save with the party in zone (a map zone id), its season from start to end.
inline void DeliverSave(int32_t zone, int64_t start, int64_t end) {
  Deliver(
      &LocalExplore::HandleSaveUpdate,
      TestFrame(7001).I32(9).I32(1).I32(1).I32(2).I32(zone).I32(0).I32(zone).I32(0).I32(0).I32(0).I64(start).I64(end));
}

inline void DeliverZone(int16_t zone, int16_t level, bool cleared = false) {
  Deliver(&LocalExplore::HandleZoneUpdate,
          TestFrame(7003).I32(9).I16(zone).I16(level).I16(cleared ? 1 : 0).I32(0).I16(0).I16(0).I32(0).I32(5));
}

// Each hero's stored Explore health, a whole percentage.
inline void DeliverHealth(const std::vector<std::pair<int32_t, int32_t>>& hp) {
  TestFrame frame(7010);
  frame.I32(static_cast<int32_t>(hp.size()));
  for (const auto& [id, percent] : hp) frame.I32(9).I32(id).I32(percent).I32(0);
  Deliver(&LocalExplore::HandlePawnStateUpdate, frame);
}

}  // namespace explore_frames
