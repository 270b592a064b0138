#pragma once
// ExpressAwakeningTable ("ExpressAwakeningData"): the premium-currency (Money1) price of the next
// awakening tier of a hero grade. Rows stay in text order, duplicates included; a lookup takes
// the first match. Columns: mGrade (i16), mAwakeningTier (i16), price (i32).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class ExpressAwakeningTable : public ListTable<ExpressAwakeningTable> {
 public:
  struct Data {
    int16_t mGrade = 0;
    int16_t mAwakeningTier = 0;
    int32_t mPrice = 0;
  };

  static constexpr std::string_view kAsset = "ExpressAwakeningData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The price of the first row whose keys equal the arguments compared as 16-bit
  // values (an argument outside i16 is cut to its low 16 bits); 0 when none matches.
  static int32_t GetPrice(int32_t grade, int32_t tier);
};
