#pragma once
// RangingHistory: the best results in a Ranging catalog.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class RangingHistory {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mCatalog = 0;    // key
  int32_t mMaxDrops = 0;   // best drops
  int64_t mMaxDamage = 0;  // best damage
};

}  // namespace DataStructure
