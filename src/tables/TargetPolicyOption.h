#pragma once
// TargetPolicyOption: whom a hero's battle strategy attacks first.

#include <cstdint>

enum class TargetPolicyOption : int32_t {
  Default = 0,
  Boss = 1,
  Minion = 2,
  Strongest = 3,
  Weakest = 4,
  Knight = 5,
  Rogue = 6,
  Sage = 7,
};
