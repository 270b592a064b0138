#pragma once
// Zone descriptors for the map-mode tests: an ordinary zone of the given size and seed,
// with every other field named where a test needs it.

#include <cstdint>

#include "mapmode/RealmZoneInfo.h"

using RoomSize = RealmZoneInfo::RoomSize;

inline RealmZoneInfo Descriptor(int32_t width, int32_t height, int32_t seed, RoomSize min = RoomSize::Small,
                                RoomSize max = RoomSize::Medium, RoomSize boss = RoomSize::Large, int32_t border = 1,
                                int32_t corridorMin = 3, int32_t corridorMax = 5, int32_t split = 60,
                                int32_t connections = 15, int32_t flags = 0) {
  RealmZoneInfo z;
  z.mSize = {width, height};
  z.mSeed = seed;
  z.mMinRoomSize = min;
  z.mMaxRoomSize = max;
  z.mBossRoomSize = boss;
  z.mRoomBorderMin = border;
  z.mCorridorWidthMin = corridorMin;
  z.mCorridorWidthMax = corridorMax;
  z.mCorridorSplitThreshold = split;
  z.mConnections = connections;
  z.mFlags = flags;
  return z;
}
