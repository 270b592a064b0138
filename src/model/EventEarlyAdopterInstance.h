#pragma once
// EventEarlyAdopterInstance: the early-adopter event.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class EventEarlyAdopterInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 10;

  void Read(NetReader& reader);

  int32_t mPoints = 0;
  std::array<int16_t, 3> mStatus{};  // state of each of the three rewards
};

}  // namespace DataStructure
