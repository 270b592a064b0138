#pragma once
// RealmPortalInstance: a portal between two Realm zones.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class RealmPortalInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int16_t mZoneA = 0;
  int16_t mZoneB = 0;
  int64_t mCooldownEndTime = 0;  // usable again from this time on
};

}  // namespace DataStructure
