#pragma once
// BattleTargetPolicy: how a hero picks its target in battle; a strategy preset is an
// ordered list of them. Written in the tables as its i32 value.

#include <cstdint>

enum class BattleTargetPolicy : int32_t {
  Nothing = -1,
  Default = 0,
  Objective = 1,
  Minion = 2,
  LowHitpoint = 3,
  HighHitpoint = 4,
  WeaponType = 5,
  TargetOfAlly = 6,
  Class = 7,
  NotHaveBarrier = 8,
  HasBarrier = 9,
  Stackable = 10,
  Count = 11,
};
