#pragma once
// LegionSchedule: the Legion season window.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class LegionSchedule {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 20;

  void Read(NetReader& reader);

  int32_t mCatalog = 0;  // Legion catalog of the season
  int64_t mStartTime = 0;
  int64_t mEndTime = 0;
};

}  // namespace DataStructure
