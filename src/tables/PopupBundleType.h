#pragma once
// PopupBundleType: what makes a time-limited offer pop up. Written as its i32 value.

#include <cstdint>

enum class PopupBundleType : int32_t {
  AccountLevel = 1,
  ChapterProgression = 2,
  PawnRarity = 3,
  GearReinforce = 4,
};
