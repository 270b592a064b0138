#pragma once
// GuildWarHistoryRecord: a line of the guild war leaderboard.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarHistoryRecord {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mScore = 0;
  int64_t mTime = 0;
};

}  // namespace DataStructure
