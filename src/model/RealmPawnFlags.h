#pragma once
// RealmPawnFlags: the bits of a map-mode hero's flags.

#include <cstdint>

enum class RealmPawnFlags : int32_t {
  None = 0,
  Recruited = 1,  // taken into the run
  Death = 2,      // dead for the rest of the run
};
