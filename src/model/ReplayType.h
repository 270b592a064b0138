#pragma once
// ReplayType: which history a replayed battle comes from; kept on the client, not sent.

#include <cstdint>

enum class ReplayType : int16_t {
  Arena = 0,
  GuildWar = 1,
};
