#pragma once
// SupportPolicyOption: whom a hero's battle strategy supports first.

#include <cstdint>

enum class SupportPolicyOption : int32_t {
  Default = 0,
  Knight = 1,
  Rogue = 2,
  Sage = 3,
};
