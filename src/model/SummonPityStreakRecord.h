#pragma once
// SummonPityStreakRecord: a pool's pity streak.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class SummonPityStreakRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mSummonPoolKind = 0;
  int32_t mStreak = 0;  // summons since the last guaranteed result
};

}  // namespace DataStructure
