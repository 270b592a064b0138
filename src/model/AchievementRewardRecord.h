#pragma once
// AchievementRewardRecord: whether an achievement's reward was taken.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class AchievementRewardRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 5;

  void Read(NetReader& reader);

  int32_t mAchievement = 0;
  bool mRewarded = false;
};

}  // namespace DataStructure
