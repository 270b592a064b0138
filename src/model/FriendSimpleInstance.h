#pragma once
// FriendSimpleInstance: a player reference (search results, recommendations, sent requests).

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FriendSimpleInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mPlayer = 0;
  int32_t mServerID = 0;
};

}  // namespace DataStructure
