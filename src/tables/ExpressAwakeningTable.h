#pragma once
// ExpressAwakeningTable ("ExpressAwakeningData"): the premium-currency price of the next
// awakening tier of a hero grade. Columns: mGrade (i16), mAwakeningTier (i16), price
// (i32); GetPrice(grade, tier).

#include <cstdint>
#include <string_view>

#include "tables/ExpressPriceTable.h"

class ExpressAwakeningTable : public ExpressPriceTable<ExpressAwakeningTable> {
 public:
  struct Data {
    int16_t mGrade = 0;
    int16_t mAwakeningTier = 0;
    int32_t mPrice = 0;
  };

  static constexpr std::string_view kAsset = "ExpressAwakeningData";
  static constexpr auto kFirst = &Data::mGrade;
  static constexpr auto kSecond = &Data::mAwakeningTier;
};
