#pragma once
// GuildMember: a member of a guild.

#include <cstddef>
#include <cstdint>

#include "model/GuildPosition.h"

class NetReader;

namespace DataStructure {

class GuildMember {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 36;

  void Read(NetReader& reader);

  int32_t mGuild = 0;
  int32_t mServerID = 0;
  int32_t mID = 0;  // player
  GuildPosition mPosition{};
  int16_t mBattleStatus = 0;
  int32_t mLastCheckinDay = 0;
  int64_t mLastLoginTime = 0;
  int64_t mLastLogoutTime = 0;
};

}  // namespace DataStructure
