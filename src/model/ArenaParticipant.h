#pragma once
// ArenaParticipant: an entry of the arena ladder.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ArenaParticipant {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 26;

  void Read(NetReader& reader);

  int32_t mServerID = 0;  // server of the player
  int32_t mPlayerID = 0;
  int16_t mTier = 0;  // arena tier
  int32_t mPoints = 0;
  int64_t mOrderKey = 0;  // ordering key of the ladder
  int32_t mStanding = 0;  // place on the ladder
};

}  // namespace DataStructure
