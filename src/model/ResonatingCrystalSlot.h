#pragma once
// ResonatingCrystalSlot: a slot of the resonating crystal.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ResonatingCrystalSlot {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mSlot = 0;  // slot number
  int32_t mPawn = 0;  // hero id placed, 0 when empty
  int64_t mLastResetTime = 0;
};

}  // namespace DataStructure
