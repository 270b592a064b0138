#pragma once
// The Maze cache's records as the server's messages carry them, handed straight to the
// cache's handlers (no connection): the save (7101), a zone (7103) and the event group
// (7114).

#include <cstdint>
#include <vector>

#include "net/NetReader.h"
#include "state/LocalMaze.h"
#include "support/TestServer.h"

namespace maze_frames {

// The frame's body to one of LocalMaze's handlers.
template <class Handler>
void Deliver(Handler handler, const TestFrame& frame) {
  const std::vector<uint8_t> bytes = frame.bytes();
  const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
  NetReader reader(body);
  LocalMaze cache;
  (cache.*handler)(reader);
}

// The save at a zone key, the furthest reached being maxZone, its season from start to end.
inline void DeliverSave(int32_t zone, int32_t maxZone, int64_t start, int64_t end) {
  Deliver(&LocalMaze::HandleSaveUpdate,
          TestFrame(7101).I32(9).I32(1).I32(1).I32(2).I32(zone).I32(0).I32(maxZone).I32(0).I32(0).I32(0).I64(start).I64(
              end));
}

inline void DeliverZone(int32_t key, bool facilityUnlocked) {
  Deliver(&LocalMaze::HandleZoneUpdate, TestFrame(7103)
                                            .I32(9)
                                            .I16(static_cast<int16_t>(key))
                                            .I16(1)
                                            .I16(facilityUnlocked ? 1 : 0)
                                            .I32(0)
                                            .I16(0)
                                            .I16(0)
                                            .I32(0)
                                            .I32(7));
}

// The current zone's event group in room 1.
inline void DeliverGroup(int32_t groupId, int32_t state) {
  TestFrame f(7114);
  f.I32(9).I32(groupId).I32(state).I32(0).I32(1);
  for (int i = 0; i < 8; ++i) f.I32(0);
  Deliver(&LocalMaze::HandleGroupUpdate, f);
}

}  // namespace maze_frames
