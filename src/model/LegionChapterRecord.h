#pragma once
// LegionChapterRecord: progress in a Legion chapter, per enemy slot.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class LegionChapterRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 25;

  void Read(NetReader& reader);

  int32_t mChapter = 0;  // key
  bool mCompleted = false;
  std::array<bool, 4> mMonsterDead{};
  std::array<float, 4> mMonsterHP{};  // remaining life as a share of the maximum
};

}  // namespace DataStructure
