#pragma once
// ChallengeTowerData: the player's challenge tower progress by tower kind 0 to 4.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ChallengeTowerData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 48;

  void Read(NetReader& reader);

  std::array<int32_t, 5> mFloor{};     // floor reached per tower kind
  int64_t mTimeline = 0;               // start of the current tower day
  std::array<int32_t, 5> mLimitCnt{};  // victories used today per tower kind
};

}  // namespace DataStructure
