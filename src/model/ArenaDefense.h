#pragma once
// ArenaDefense: an entry of the player's arena defence log.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ArenaDefense {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 28;

  void Read(NetReader& reader);

  int32_t mServerID = 0;
  int32_t mID = 0;           // log entry id
  int32_t mAttackerID = 0;   // attacking player
  int16_t mPerformance = 0;  // performance of the attack
  int64_t mTime = 0;         // time of the attack
  int32_t mPeriod = 0;       // arena season
  int16_t mResolution = 0;   // outcome
};

}  // namespace DataStructure
