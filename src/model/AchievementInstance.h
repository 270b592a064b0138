#pragma once
// AchievementInstance: an achievement and the player who holds its record.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class AchievementInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 62;

  void Read(NetReader& reader);

  int32_t mID = 0;
  int16_t mType = 0;  // achievement type
  int64_t mTime = 0;  // when it was reached
  int32_t mScore = 0;
  int32_t mBreakerID = 0;  // record holder
  int16_t mBreakerLevel = 0;
  int32_t mBreakerAvatar = 0;
  std::string mBreakerName;
};

}  // namespace DataStructure
