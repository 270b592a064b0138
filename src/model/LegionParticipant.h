#pragma once
// LegionParticipant: the player's Legion season state.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class LegionParticipant {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 32;

  void Read(NetReader& reader);

  int32_t mPlayer = 0;
  int32_t mCoins = 0;                     // Legion coins held
  int64_t mEndTime = 0;                   // end of the participation
  std::array<int32_t, 4> mActivePawns{};  // hero ids of the active team's slots; 0: empty
};

}  // namespace DataStructure
