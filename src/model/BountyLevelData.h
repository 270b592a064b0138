#pragma once
// BountyLevelData: the player's bounty level and the tasks finished per bounty level.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class BountyLevelData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 44;

  void Read(NetReader& reader);

  // The tasks finished at this level and above: the finish counts from entry level - 1
  // to the last. Level 1 (or below) sums all seven; above 7 gives 0.
  int32_t GetFinishCount(int32_t level) const;
  // Every field 0.
  void Clear();

  int32_t mPlayer = 0;
  int32_t mLevel = 0;
  int32_t mRefreshDays = 0;
  int32_t mRefreshTimes = 0;
  std::array<int32_t, 7> mFinishedTimes{};  // tasks finished per bounty level 1 to 7
};

}  // namespace DataStructure
