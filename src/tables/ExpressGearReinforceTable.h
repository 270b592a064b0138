#pragma once
// ExpressGearReinforceTable ("ExpressGearReinforceData"): the premium-currency price of
// the next gear quality at a gear rarity. Columns: mRarity (i16), mQuality (i16), price
// (i32); GetPrice(rarity, quality).

#include <cstdint>
#include <string_view>

#include "tables/ExpressPriceTable.h"

class ExpressGearReinforceTable : public ExpressPriceTable<ExpressGearReinforceTable> {
 public:
  struct Data {
    int16_t mRarity = 0;
    int16_t mQuality = 0;
    int32_t mPrice = 0;
  };

  static constexpr std::string_view kAsset = "ExpressGearReinforceData";
  static constexpr auto kFirst = &Data::mRarity;
  static constexpr auto kSecond = &Data::mQuality;
};
