#pragma once
// XenoChapterRecord: progress in a Xeno chapter.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class XenoChapterRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 26;

  void Read(NetReader& reader);

  int32_t mXeno = 0;
  int32_t mChapter = 0;
  int16_t mPerformance = 0;  // stars
  int64_t mFirstAttemptTime = 0;
  int64_t mFirstClearTime = 0;
};

}  // namespace DataStructure
