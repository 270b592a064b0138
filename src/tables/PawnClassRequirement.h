#pragma once
// PawnClassRequirement: how many heroes of one base class a fielded team needs, as
// the chapter rows give it and the battle entrance screen checks it. A new record
// asks nothing.

#include <cstdint>

struct PawnClassRequirement {
  int32_t mBaseClass = 0;
  int16_t mRequirement = 0;
};
