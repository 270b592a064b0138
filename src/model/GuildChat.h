#pragma once
// GuildChat: a guild chat line.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class GuildChat {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 274;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mSender = 0;
  int64_t mTime = 0;
  std::string mContent;
};

}  // namespace DataStructure
