#pragma once
// ChatChannel: where a chat line is said.

#include <cstdint>

enum class ChatChannel : int16_t {
  World = 0,
  Guild = 1,
  Union = 2,
  Count = 3,
};
