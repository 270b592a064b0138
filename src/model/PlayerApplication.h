#pragma once
// PlayerApplication: the player's own pending guild application.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class PlayerApplication {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mGuildID = 0;
  int64_t mTime = 0;
};

}  // namespace DataStructure
