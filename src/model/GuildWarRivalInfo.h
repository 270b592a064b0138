#pragma once
// GuildWarRivalInfo: a guild war rival.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildWarRivalInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 9;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mPlayer = 0;
  bool mHidden = false;
};

}  // namespace DataStructure
