#pragma once
// PawnHandbookRecordInfo: the handbook entry of a hero kind.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class PawnHandbookRecordInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mPawnKind = 0;
  int16_t mEverPossess = 0;  // non-zero once owned
  int16_t mReward = 0;       // handbook reward state
  int32_t mTotalNum = 0;     // how many were obtained
};

}  // namespace DataStructure
