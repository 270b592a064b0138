#pragma once
// KindAmountRecord: an amount held of one kind (i32 kind, i32 amount), the wire layout
// the crate, crate key and booster stocks share.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class KindAmountRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mKind = 0;
  int32_t mAmount = 0;
};

}  // namespace DataStructure
