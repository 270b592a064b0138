#pragma once
// WeaponType: the kind of a weapon, its gear row's sub type. A hero class allows
// weapons by a bit mask over these numbers.

#include <cstdint>

enum class WeaponType : int32_t {
  OneHand = 0,
  TwoHand = 1,
  Bow = 2,
  Dagger = 3,
  Rod = 4,
  Orb = 5,
};
