#pragma once
// ParalogueRecord: a cleared paralogue chapter.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ParalogueRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mChapter = 0;
  int64_t mFirstClearTime = 0;
};

}  // namespace DataStructure
