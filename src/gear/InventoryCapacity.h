#pragma once
// InventoryCapacity: the capacity line of the gear kinds the inventory and the workshop
// show: how many unequipped pieces of a kind the player holds against the account
// level's capacity for it, as the text of "inventory_capacity" with the held amount
// coloured when it exceeds the capacity. Main thread only.

#include <cstdint>
#include <string>

namespace InventoryCapacity {

enum class Kind { Gear, SkillScroll, Gem, Jewellery };

struct Amounts {
  int32_t held = 0;
  int32_t capacity = 0;
};

// Unequipped weapons and armour, scrolls bound to no hero, unequipped gems or unequipped
// jewellery, against the capacity of the account level's row (0 without one).
Amounts Of(Kind kind);
// The key's text with {0} = held ("FF9060" when above the capacity) and {1} = capacity.
std::string Line(const char* key, Amounts amounts);

}  // namespace InventoryCapacity
