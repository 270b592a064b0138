#pragma once
// BattleRecord: a battle log line (recent chapter records, challenge tower rankings).

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class BattleRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 36;

  void Read(NetReader& reader);

  int32_t mPlayer = 0;
  int32_t mChapter = 0;  // chapter id
  int16_t mMode = 0;     // battle mode
  int16_t mSubData = 0;  // mode-specific datum
  float mTeamPower = 0;  // team power rating
  int64_t mStartTime = 0;
  int64_t mEndTime = 0;
  int32_t mAccountLevel = 0;
};

}  // namespace DataStructure
