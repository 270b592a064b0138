#pragma once
// UnlockablePawnVoice: what unlocks a hero voice file (16-bit in the tables).

#include <cstdint>

enum class UnlockablePawnVoice : int16_t {
  Nothing = 0,
  Pawn = 1,  // owning the hero named by the file's requirement
};
