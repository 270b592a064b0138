#pragma once
// MerchantType: the merchants whose offers rotate.

#include <cstdint>

enum class MerchantType : int16_t {
  BlackMarket = 0,
  Arena = 1,
  Guild = 2,
  Legion = 3,
  Xarena = 4,
  Count = 5,
};
