#pragma once
// RealmEncounterFlags: the bits of a map encounter's flags.

#include <cstdint>

enum class RealmEncounterFlags : int32_t {
  None = 0,
  Persistent = 1,  // stays on the map once cleared
};
