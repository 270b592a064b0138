#pragma once
// MarketshopResult: the server's answer to a market shop purchase.

#include <cstdint>

enum class MarketshopResult : int32_t {
  None = 0,
  OverLimitBuyCount = 1,
  NotEnoughFair = 2,
  InvalidInfo = 3,
  NotEnoughVipLevel = 4,
  NotEnoughTotalPoint = 5,
  NotEnoughCurrentPoint = 6,
  NotEnoughLevel = 7,
  UnknownError = 99,
};
