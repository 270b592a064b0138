#pragma once
// ItemType: the inventory that is full, as the capacity check answers it; Count when
// none is.

#include <cstdint>

enum class ItemType : int32_t { Gear = 0, Skill = 1, Gem = 2, Count = 8 };
