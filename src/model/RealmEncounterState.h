#pragma once
// RealmEncounterState: how far a map encounter has been dealt with.

#include <cstdint>

enum class RealmEncounterState : int32_t {
  Idle = 0,
  Cleared = 1,
  ClearedWithLoot = 2,
  UsedOnce = 1001,
};
