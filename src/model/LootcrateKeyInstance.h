#pragma once
// LootcrateKeyInstance: the stock of one crate key kind.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class LootcrateKeyInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mKind = 0;
  int32_t mAmount = 0;
};

}  // namespace DataStructure
