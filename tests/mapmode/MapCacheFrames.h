#pragma once
// The map-run caches' records (LocalMaze, LocalExplore: one layout) as the server's
// messages carry them, handed straight to a cache's handlers (no connection).

#include <cstdint>
#include <vector>

#include "net/NetReader.h"
#include "support/TestServer.h"

namespace map_frames {

// The frame's body to one of the cache's handlers.
template <class Cache, class Handler>
void Deliver(Handler handler, const TestFrame& frame) {
  const std::vector<uint8_t> bytes = frame.bytes();
  const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
  NetReader reader(body);
  Cache cache;
  (cache.*handler)(reader);
}

// The save (message id) standing in zone, the furthest reached being maxZone, with that
// many door entries left, its season from start to end.
inline TestFrame SaveFrame(uint16_t id, int32_t zone, int32_t maxZone, int32_t entries, int64_t start, int64_t end) {
  TestFrame f(id);
  f.I32(9).I32(1).I32(1).I32(2).I32(zone).I32(0).I32(maxZone).I32(entries).I32(0).I32(0).I64(start).I64(end);
  return f;
}

// A zone's record (message id) at that level.
inline TestFrame ZoneFrame(uint16_t id, int32_t zone, int16_t level, bool facilityUnlocked) {
  TestFrame f(id);
  f.I32(9).I16(static_cast<int16_t>(zone)).I16(level).I16(facilityUnlocked ? 1 : 0).I32(0).I16(0).I16(0).I32(0).I32(7);
  return f;
}

}  // namespace map_frames
