#pragma once
// CommonReward: a reward of account experience, silver and hero experience, as the
// idle loot grants it per minute. A new record holds zeros.

#include <cstdint>

struct CommonReward {
  int32_t mAccountExp = 0;
  int32_t mMoney0 = 0;
  int64_t mPawnExp = 0;
};
