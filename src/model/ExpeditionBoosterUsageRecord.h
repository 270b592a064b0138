#pragma once
// ExpeditionBoosterUsageRecord: a booster in use on a chapter; it works until start plus
// duration.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ExpeditionBoosterUsageRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 20;

  void Read(NetReader& reader);

  int32_t mChapter = 0;
  int32_t mKind = 0;
  int32_t mEffectTime = 0;  // duration in seconds
  int64_t mStartTime = 0;
};

}  // namespace DataStructure
