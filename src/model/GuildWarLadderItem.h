#pragma once
// GuildWarLadderItem: a line of the guild war ladder.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarLadderItem {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mScore = 0;
  int64_t mTime = 0;
};

}  // namespace DataStructure
