#pragma once
// OffensiveOrDefensive: which side of a battle advances. Unbeaten marks a chapter
// whose battle counts as won unless the player gives up.

#include <cstdint>

enum class OffensiveOrDefensive : int32_t {
  Unknown = 0,
  Offensive = 1,
  Defensive = 2,
  Unbeaten = 3,
};
