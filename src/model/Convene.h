#pragma once
// Convene: a convene milestone.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class Convene {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mPawnRarity = 0;  // hero rarity counted
  int32_t mPawnTotal = 0;   // heroes of that rarity obtained
};

}  // namespace DataStructure
