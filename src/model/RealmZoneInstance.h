#pragma once
// RealmZoneInstance: the state of a visited Realm zone.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class RealmZoneInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 14;

  void Read(NetReader& reader);

  int16_t mZone = 0;  // zone id (key)
  int16_t mZoneLevel = 0;
  bool mFacilityUnlocked = false;  // its word above 0
  int32_t mTutorSkillKind = 0;     // skill kind taught by the zone's tutor
  int16_t mTutorUse = 0;           // tutor uses so far
  int16_t mEnergyRefillUse = 0;    // energy refills used in the zone
};

}  // namespace DataStructure
