#pragma once
// GuildWarScoreLine: a guild's score and its time, the line that the guild war ladder and
// leaderboard share on the wire: i32 guild, i32 score, i64 time.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarScoreLine {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mScore = 0;
  int64_t mTime = 0;
};

}  // namespace DataStructure
