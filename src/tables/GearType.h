#pragma once
// The type of a gear kind: what a GearTable row describes (weapon, armour, skill
// scroll, gem, skin and so on). Written in the tables as its i32 value.

#include <cstdint>

enum class GearType : int32_t {
  Skill = 0,
  Weapon = 1,
  Undefined_0 = 2,
  Undefined_1 = 3,
  Undefined_2 = 4,
  Undefined_3 = 5,
  Undefined_4 = 6,
  Undefined_5 = 7,
  Armor = 8,
  Gem = 9,
  Trait = 10,
  Harmonic = 11,
  Talent = 12,
  Skin = 13,
  Suit = 14,
  Jewellery = 15,
  Bond = 16,
};
