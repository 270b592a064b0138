#pragma once
// BattleEffectRemoveFlags: why an effect left its pawn. No operation reads them yet.

#include <cstdint>

enum class BattleEffectRemoveFlags : int32_t {
  None = 0,
  Nullified = 1,
  Deleted = 2,
};
