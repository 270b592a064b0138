#pragma once
// ExpressLimitBreakTable ("ExpressLimitBreakData"): the premium-currency price of the next
// limit-break step of a hero grade. Columns: mGrade (i16), mLimitBreak (i16), price (i32);
// GetPrice(grade, limit break).

#include <cstdint>
#include <string_view>

#include "tables/ExpressPriceTable.h"

class ExpressLimitBreakTable : public ExpressPriceTable<ExpressLimitBreakTable> {
 public:
  struct Data {
    int16_t mGrade = 0;
    int16_t mLimitBreak = 0;
    int32_t mPrice = 0;
  };

  static constexpr std::string_view kAsset = "ExpressLimitBreakData";
  static constexpr auto kFirst = &Data::mGrade;
  static constexpr auto kSecond = &Data::mLimitBreak;
};
