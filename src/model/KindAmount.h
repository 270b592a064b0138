#pragma once
// KindAmount: how many of one kind are held (crates, crate keys, expedition boosters), as
// the stock records share it on the wire: i32 kind, i32 amount.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class KindAmount {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mKind = 0;
  int32_t mAmount = 0;
};

}  // namespace DataStructure
