#pragma once
// XenoChapterCatalogReward: the reward tiers taken of a Xeno catalog.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class XenoChapterCatalogReward {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mXeno = 0;
  int32_t mCatalog = 0;
  int16_t mDifficulty = 0;
  std::array<bool, 3> mStatus{};  // reward tier 1 to 3 taken (its word above 0)
};

}  // namespace DataStructure
