#pragma once
// GuildApplicant: an application to the guild.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GuildApplicant {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mPlayer = 0;
  int64_t mTime = 0;
};

}  // namespace DataStructure
