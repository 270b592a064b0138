#pragma once
// XarenaDefense: an entry of the player's Xarena defence log.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class XarenaDefense {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 38;

  void Read(NetReader& reader);

  int32_t mServerID = 0;
  int32_t mID = 0;
  int32_t mPlayer = 0;
  int32_t mChallenger = 0;
  int16_t mResult = 0;
  int32_t mPeriod = 0;
  int64_t mTime = 0;
  int64_t mRecordID = 0;  // battle record for the replay
};

}  // namespace DataStructure
