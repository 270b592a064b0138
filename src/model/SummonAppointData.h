#pragma once
// SummonAppointData: the appointed hero of a summon pool.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class SummonAppointData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 22;

  void Read(NetReader& reader);

  // Pool kind, appointed kind, used count, total count and start time to 0.
  void Clear();

  int32_t mSummonPoolKind = 0;
  int32_t mAppointPawnKind = 0;
  int16_t mUsedCount = 0;    // appointment chances used
  int16_t mTotalCount = 0;   // appointment chances in all
  int16_t mRarityCount = 0;  // count toward the appointed rarity
  int64_t mStartTimeStamp = 0;
};

}  // namespace DataStructure
