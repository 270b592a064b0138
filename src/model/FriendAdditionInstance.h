#pragma once
// FriendAdditionInstance: the player's friend-point totals.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FriendAdditionInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 28;

  void Read(NetReader& reader);

  int32_t mPlayer = 0;
  int32_t mFriendPoint = 0;
  int16_t mTodayTakeCount = 0;  // gifts taken today
  int16_t mTodayPushCount = 0;  // gifts sent today
  int64_t mLastTakeStamp = 0;
  int64_t mLastPushStamp = 0;
};

}  // namespace DataStructure
