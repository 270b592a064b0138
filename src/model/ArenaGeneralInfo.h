#pragma once
// ArenaGeneralInfo: the ladder statistics.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ArenaGeneralInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 40;

  void Read(NetReader& reader);

  std::array<int32_t, 10> mNumParticipants{};  // participants per tier
};

}  // namespace DataStructure
