#pragma once
// GuildPosition: a member's rank in the guild.

#include <cstdint>

enum class GuildPosition : int16_t {
  GuildMaster = 1,
  ViceGuildMaster = 2,
  Junior = 3,
};
