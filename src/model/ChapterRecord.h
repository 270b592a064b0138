#pragma once
// ChapterRecord: a cleared campaign chapter. Only the chapter and its first clear are
// on the wire; the other fields stay 0.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ChapterRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mChapter = 0;
  int64_t mFirstClearTime = 0;
  int16_t mPerformance = 0;
  int64_t mFirstAttemptTime = 0;
  int32_t mHighestChallengeLevel = 0;
  int32_t mLastClearDay = 0;
  int16_t mDailyClearTimes = 0;
  int32_t mLastPurchaseDay = 0;
  int16_t mDailyPurchaseTimes = 0;
};

}  // namespace DataStructure
