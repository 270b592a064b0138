#pragma once
// GuildChapterReward: the player's reward claim for a guild chapter.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildChapterReward {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mChapter = 0;  // key
  int64_t mTime = 0;     // claim time
};

}  // namespace DataStructure
