#pragma once
// ItemType: the kind of an inventory item. The capacity check answers with the
// inventory that is full (Gear, Skill or Gem), or Count when none is; the entries of a
// material list (ItemData) are Gear, GearShard or Resource.

#include <cstdint>

enum class ItemType : int32_t {
  Gear = 0,
  Skill = 1,
  Gem = 2,
  Jewellery = 3,
  PawnShard = 4,
  GearShard = 5,
  SkinShard = 6,
  Resource = 7,
  Count = 8
};
