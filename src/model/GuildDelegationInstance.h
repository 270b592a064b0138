#pragma once
// GuildDelegationInstance: a running guild delegation.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildDelegationInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 34;

  void Read(NetReader& reader);

  int32_t mIndex = 0;  // delegation slot
  int32_t mTeam = 0;
  int64_t mStartTime = 0;
  int16_t mAccelerated = 0;         // non-zero when sped up
  std::array<int32_t, 4> mPawns{};  // hero ids sent
};

}  // namespace DataStructure
