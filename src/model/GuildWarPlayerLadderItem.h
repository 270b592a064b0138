#pragma once
// GuildWarPlayerLadderItem: a line of the guild war's player ladder.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarPlayerLadderItem {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mPlayer = 0;
  int32_t mScore = 0;
};

}  // namespace DataStructure
