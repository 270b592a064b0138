#pragma once
// FriendInstance: a friend.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FriendInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 28;

  void Read(NetReader& reader);

  int32_t mServerID = 0;
  int32_t mFriendID = 0;
  int64_t mPushTimestamp = 0;  // last gift sent to the friend
  int64_t mTakeTimestamp = 0;  // last gift taken from the friend
  int16_t mIsPush = 0;         // send flag
  int16_t mIsTake = 0;         // take flag
};

}  // namespace DataStructure
