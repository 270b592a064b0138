#pragma once
// ExpressGearReinforceTable ("ExpressGearReinforceData"): the premium-currency (Money1) price of the next
// gear quality at a gear rarity. Rows stay in text order, duplicates included; a lookup takes
// the first match. Columns: mRarity (i16), mQuality (i16), price (i32).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class ExpressGearReinforceTable : public ListTable<ExpressGearReinforceTable> {
 public:
  struct Data {
    int16_t mRarity = 0;
    int16_t mQuality = 0;
    int32_t mPrice = 0;
  };

  static constexpr std::string_view kAsset = "ExpressGearReinforceData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The price of the first row whose keys equal the arguments compared as 16-bit
  // values (an argument outside i16 is cut to its low 16 bits); 0 when none matches.
  static int32_t GetPrice(int32_t rarity, int32_t quality);
};
