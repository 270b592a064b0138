#pragma once
// FriendReceptorInstance: a friend request.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FriendReceptorInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 20;

  void Read(NetReader& reader);

  int32_t mPlayer = 0;  // who asks
  int32_t mServerID = 0;
  int32_t mReceptor = 0;  // who is asked
  int64_t mTimestamp = 0;
};

}  // namespace DataStructure
