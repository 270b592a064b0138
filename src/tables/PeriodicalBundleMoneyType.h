#pragma once
// PeriodicalBundleMoneyType: how a periodical bundle is paid. Written as its i32
// value.

#include <cstdint>

enum class PeriodicalBundleMoneyType : int32_t {
  Free = 0,
  Cash = 1,
  Gold = 2,
  Silver = 3,
};
