#pragma once
// The display sub-categories of gear (the icons of the change-gear screens) and the
// armour and jewellery sub types they are made from.

#include <cstdint>

enum class GearSubCategory : int32_t {
  Nothing = -1,
  Sword = 0,
  Lance = 1,
  Bow = 2,
  Dagger = 3,
  Rod = 4,
  Orb = 5,
  HeavyHeadgear = 101,
  HeavyArmor = 102,
  HeavyFootwear = 103,
  MediumHeadgear = 111,
  MediumArmor = 112,
  MediumFootwear = 113,
  LightHeadgear = 121,
  LightArmor = 122,
  LightFootwear = 123,
  Amulet = 131,
};

enum class ArmorType : int32_t { Body = 0, Head = 1, LowerBody = 2 };
enum class JewelleryType : int32_t { Amulet = 0 };
