#pragma once
// MerchantSimpleType: the merchants whose stock is a fixed list bought by kind.

#include <cstdint>

enum class MerchantSimpleType : int16_t {
  SummonShop = 0,
  Count = 1,
};
