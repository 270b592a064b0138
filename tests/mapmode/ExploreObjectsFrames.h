#pragma once
// The Explore cache's records as the server's messages carry them, handed straight to
// LocalExplore's handlers (no connection): the save (7001), a zone record (7003) and
// the map's enemies (7004).

#include <cstdint>
#include <vector>

#include "net/NetReader.h"
#include "state/LocalExplore.h"
#include "support/TestServer.h"

namespace explore_frames {

template <class Handler>
void Deliver(Handler handler, const TestFrame& frame) {
  const std::vector<uint8_t> bytes = frame.bytes();
  const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
  NetReader reader(body);
  LocalExplore cache;
  (cache.*handler)(reader);
}

// The save standing in zone, the furthest reached being maxZone, with that many door
// entries left, in a season that runs.
inline void DeliverSave(int32_t zone, int32_t maxZone, int32_t entries) {
  Deliver(
      &LocalExplore::HandleSaveUpdate,
      TestFrame(7001).I32(9).I32(1).I32(1).I32(2).I32(zone).I32(0).I32(maxZone).I32(entries).I32(0).I32(0).I64(1).I64(
          4'000'000'000));
}

inline void DeliverZone(int32_t zone, int16_t level, bool facilityUnlocked) {
  Deliver(&LocalExplore::HandleZoneUpdate, TestFrame(7003)
                                               .I32(9)
                                               .I16(static_cast<int16_t>(zone))
                                               .I16(level)
                                               .I16(facilityUnlocked ? 1 : 0)
                                               .I32(0)
                                               .I16(0)
                                               .I16(0)
                                               .I32(0)
                                               .I32(7));
}

struct Enemy {
  int32_t id;
  int32_t zone;
  RealmEncounterType type = RealmEncounterType::Enemy;
  RealmEncounterState state = RealmEncounterState::Idle;
  int32_t kind = 1;
  int16_t level = 5;
};

inline void DeliverEnemies(const std::vector<Enemy>& enemies) {
  TestFrame f(7004);
  f.I32(static_cast<int32_t>(enemies.size()));
  for (const Enemy& e : enemies)
    f.I32(9)
        .I32(e.id)
        .I16(static_cast<int16_t>(e.zone))
        .I16(static_cast<int16_t>(e.type))
        .I32(e.kind)
        .I16(0)
        .I16(static_cast<int16_t>(e.state))
        .I16(0)
        .I16(e.level)
        .I32(0)
        .I32(0)
        .I32(0)
        .I32(0);
  Deliver(&LocalExplore::HandleEnemyUpdate, f);
}

}  // namespace explore_frames
