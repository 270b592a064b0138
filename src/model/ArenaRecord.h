#pragma once
// ArenaRecord: a player's change of arena tier.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ArenaRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mPlayerID = 0;
  int16_t mTierBefore = 0;
  int16_t mTierAfter = 0;
  int32_t mStanding = 0;
};

}  // namespace DataStructure
