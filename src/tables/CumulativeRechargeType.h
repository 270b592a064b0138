#pragma once
// CumulativeRechargeType: the window a recharge total counts over.

#include <cstdint>

enum class CumulativeRechargeType : int32_t {
  Daily = 0,
  Weekly = 1,
  Limit = 2,
};
