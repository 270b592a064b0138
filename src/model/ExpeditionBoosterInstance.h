#pragma once
// ExpeditionBoosterInstance: the boosters of one kind held.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ExpeditionBoosterInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mKind = 0;
  int32_t mAmount = 0;
};

}  // namespace DataStructure
