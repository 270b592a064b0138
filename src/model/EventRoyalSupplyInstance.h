#pragma once
// EventRoyalSupplyInstance: the royal supply event.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class EventRoyalSupplyInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  std::array<int16_t, 2> mSupplyCount{};   // supplies taken of each of the two packs
  std::array<int32_t, 2> mSupplyPeriod{};  // window of each
};

}  // namespace DataStructure
