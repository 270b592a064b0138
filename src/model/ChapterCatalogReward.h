#pragma once
// ChapterCatalogReward: the reward of a campaign catalog, taken or not.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ChapterCatalogReward {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mCatalog = 0;
  int16_t mDifficulty = 0;
  std::array<bool, 1> mStatus{};  // the reward taken (its word above 0)
};

}  // namespace DataStructure
