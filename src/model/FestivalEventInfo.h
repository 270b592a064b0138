#pragma once
// FestivalEventInfo: the festival event season.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FestivalEventInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 44;

  void Read(NetReader& reader);

  int32_t mSeasonID = 0;
  int64_t mStartTimeStamp = 0;
  int64_t mEndedTimeStamp = 0;
  int32_t mLastCliamDay = 0;        // day of the last daily claim
  int32_t mLastCliamCount = 0;      // daily claims made
  std::array<int32_t, 2> mPoint{};  // the two festival point counters
  int64_t mLastTimeStamp = 0;       // last change
};

}  // namespace DataStructure
