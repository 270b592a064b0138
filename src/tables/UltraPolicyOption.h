#pragma once
// UltraPolicyOption: when a hero's battle strategy fires its ultra.

#include <cstdint>

enum class UltraPolicyOption : int32_t {
  Default = 0,
  TargetHighHP = 1,
  AllyLowHP = 2,
  SelfHighHP = 3,
};
