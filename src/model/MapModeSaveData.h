#pragma once
// MapModeSaveData: the player's save record of a running Explore or Maze season, the
// layout that ExploreSaveData and MazeSaveData share.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MapModeSaveData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 56;

  void Read(NetReader& reader);

  // Every field 0.
  void Clear();
  // The season runs: strictly after its start and strictly before its end, by the server
  // clock.
  bool IsEffectived() const;
  // The season runs and the player's run has been set up.
  bool IsHadInit() const;

  int32_t mPlayer = 0;
  int32_t mHadInit = 0;  // non-zero once the season's run is set up
  int32_t mWeekId = 0;
  int32_t mDayId = 0;
  int32_t mZoneId = 0;      // zone the party stands in
  int32_t mLastZoneId = 0;  // zone left last
  int32_t mMaxZoneId = 0;   // farthest zone reached
  int32_t mEntryTimes = 0;  // door entries left
  int32_t mPositionX = 0;   // map cell of the party
  int32_t mPositionY = 0;
  int64_t mStartTime = 0;  // season start
  int64_t mEndTime = 0;    // season end
};

}  // namespace DataStructure
