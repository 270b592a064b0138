#pragma once
// MirrorInstance: the identity of an arena rival's snapshot.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MirrorInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 18;

  void Read(NetReader& reader);

  int32_t mServerID = 0;
  int32_t mPlayerID = 0;
  int32_t mSeason = 0;
  int16_t mTier = 0;
  int16_t mSubtier = 0;
  int16_t mIsOpenArena = 0;  // non-zero when the arena is open to that player
};

}  // namespace DataStructure
