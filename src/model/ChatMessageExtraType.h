#pragma once
// ChatMessageExtraType: what a chat line carries after its text.

#include <cstdint>

enum class ChatMessageExtraType : int16_t {
  None = 0,
  Recruit = 1,
  ShareTeam = 2,
  SharePawn = 3,
};
