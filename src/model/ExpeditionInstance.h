#pragma once
// ExpeditionInstance: an expedition slot.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/ExpeditionStatus.h"

class NetReader;

namespace DataStructure {

class ExpeditionInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 36;

  void Read(NetReader& reader);

  int32_t mChapter = 0;  // chapter gathered on
  int16_t mLevel = 0;
  ExpeditionStatus mStatus{};
  int64_t mCollectTime = 0;         // last collection
  std::array<int32_t, 4> mPawns{};  // hero ids sent; 0: empty
  int32_t mSeed = 0;                // seed of the drop simulation
};

}  // namespace DataStructure
