#pragma once
// GuildEvent: a line of the guild's event log. The enumeration of the same name
// (outside the namespace) gives the meaning of mType.

#include <cstddef>
#include <cstdint>

class NetReader;

// What happened in a line of the guild's event log.
enum class GuildEvent : int16_t {
  Create = 0,
  Join = 1,
  Quit = 2,
  ChangePosition = 3,
  Kick = 4,
};

namespace DataStructure {

class GuildEvent {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 38;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mMember = 0;  // member concerned
  int64_t mTime = 0;
  int16_t mType = 0;  // a ::GuildEvent value
  int32_t mParam0 = 0;
  int64_t mParam1 = 0;
  int64_t mParam2 = 0;
};

}  // namespace DataStructure
