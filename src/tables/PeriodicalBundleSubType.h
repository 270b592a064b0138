#pragma once
// PeriodicalBundleSubType: the period of a periodical bundle's purchase limit.
// Written as its i32 value.

#include <cstdint>

enum class PeriodicalBundleSubType : int32_t {
  Nothing = 0,
  Daily = 1,
  Weekly = 2,
  Monthly = 3,
  All = 4,
};
