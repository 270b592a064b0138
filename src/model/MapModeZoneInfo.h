#pragma once
// MapModeZoneInfo: the state of a visited Explore or Maze zone, the layout that
// ExploreZoneInfo and MazeZoneInfo share.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MapModeZoneInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 26;
  // Bytes that Parse reads: the record without its two leading fields.
  static constexpr std::size_t kParseWireSize = kWireSize - 6;

  // The whole record: the two leading fields, then what Parse reads.
  void Read(NetReader& reader);
  // The record from its third field on, for a record whose leading fields the caller
  // has read and written itself.
  void Parse(NetReader& reader);

  int32_t mPlayer = 0;  // leading
  int16_t mZone = 0;    // zone id, the key (leading)
  int16_t mZoneLevel = 0;
  bool mFacilityUnlocked = false;  // its word above 0
  int32_t mTutorSkillKind = 0;     // skill kind taught by the zone's tutor
  int16_t mTutorUse = 0;
  int16_t mEnergyRefillUse = 0;
  int32_t mDoorOpened = 0;  // the zone's door-opened value
  int32_t mRandomSeed = 0;  // seed the zone is built with
};

}  // namespace DataStructure
