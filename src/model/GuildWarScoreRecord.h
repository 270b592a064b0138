#pragma once
// GuildWarScoreRecord: a guild's guild war score at a time (i32 guild, i32 score, i64
// time), the wire layout the ladder and leaderboard lines share.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarScoreRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mScore = 0;
  int64_t mTime = 0;
};

}  // namespace DataStructure
