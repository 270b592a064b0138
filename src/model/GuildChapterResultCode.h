#pragma once
// GuildChapterResultCode: how the guild's last chapter ended.

#include <cstdint>

enum class GuildChapterResultCode : int32_t {
  Undecide = 0,
  Failed = 1,
  Accomplished = 2,
  FirstClear = 3,
};
