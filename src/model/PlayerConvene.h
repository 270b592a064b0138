#pragma once
// PlayerConvene: a claimed convene reward.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class PlayerConvene {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 4;

  void Read(NetReader& reader);

  int32_t mRewardID = 0;
};

}  // namespace DataStructure
