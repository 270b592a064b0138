#pragma once
// The ordinary zone the map-mode benchmarks build: side x side cells, Medium to Large
// rooms, a Large boss room, border 1, corridors 3 to 5 wide split above 60 cells, all
// four sides connected, environment kind 1 with its whole line of block groups.

#include <cstdint>

#include "mapmode/RealmZoneInfo.h"

namespace bench {

inline RealmZoneInfo OrdinaryZone(int32_t side, int32_t seed) {
  RealmZoneInfo zone;
  zone.mZoneId = 1;
  zone.mSize = {side, side};
  zone.mSeed = seed;
  zone.mMinRoomSize = RealmZoneInfo::RoomSize::Medium;
  zone.mMaxRoomSize = RealmZoneInfo::RoomSize::Large;
  zone.mBossRoomSize = RealmZoneInfo::RoomSize::Large;
  zone.mRoomBorderMin = 1;
  zone.mCorridorWidthMin = 3;
  zone.mCorridorWidthMax = 5;
  zone.mCorridorSplitThreshold = 60;
  zone.mConnections = ZoneConnection::kWest | ZoneConnection::kEast | ZoneConnection::kNorth | ZoneConnection::kSouth;
  zone.mEnvironmentKind = 1;
  zone.mEnvironmentBlockSegmentStart = 0.0f;
  zone.mEnvironmentBlockSegmentRange = 1.0f;
  return zone;
}

}  // namespace bench
