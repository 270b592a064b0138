#pragma once
// RangingRecord: progress in a Ranging chapter.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class RangingRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 6;

  void Read(NetReader& reader);

  int32_t mChapter = 0;
  int16_t mProgression = 0;
};

}  // namespace DataStructure
