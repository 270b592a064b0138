#pragma once
// MonthCardData: a month card.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MonthCardData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 24;

  void Read(NetReader& reader);

  bool IsActived() const { return mActived != 0; }
  // Active, with its last received day before today's day of service.
  bool IsFinished() const;

  int32_t mPlayer = 0;
  int32_t mCardId = 0;
  int32_t mActived = 0;   // non-zero when active
  int32_t mStartDay = 0;  // day of service it started
  int32_t mPoints = 0;
  int32_t mRecDay = 0;  // last day whose reward was received
};

}  // namespace DataStructure
