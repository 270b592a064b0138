#pragma once
// GuildChapterAchievement: a line of the guild campaign leaderboard.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildChapterAchievement {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mChapter = 0;  // farthest chapter
  int64_t mClearTime = 0;
};

}  // namespace DataStructure
