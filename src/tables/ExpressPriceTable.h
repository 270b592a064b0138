#pragma once
// ExpressPriceTable<Derived>: a premium-currency (Money1) price list keyed by two i16
// columns, the Derived table's kFirst and kSecond members of its Data, then the price
// (i32) in mPrice. Rows stay in text order, duplicates included; a lookup takes the first
// match.

#include <cstdint>
#include <memory>

#include "tables/KeyedTable.h"

template <class Derived>
class ExpressPriceTable : public ListTable<Derived> {
 public:
  static auto ReadRow(TableReader& row) {
    auto data = std::make_shared<typename Derived::Data>();
    (*data).*Derived::kFirst = row.ReadInt16();
    (*data).*Derived::kSecond = row.ReadInt16();
    data->mPrice = row.ReadInt32();
    return data;
  }

  // The price of the first row whose keys equal the arguments compared as 16-bit
  // values (an argument outside i16 is cut to its low 16 bits); 0 when none matches.
  static int32_t GetPrice(int32_t first, int32_t second) {
    const auto firstKey = static_cast<int16_t>(first);
    const auto secondKey = static_cast<int16_t>(second);
    const auto found = ListTable<Derived>::FirstWhere(
        [&](const auto& data) { return data.*Derived::kFirst == firstKey && data.*Derived::kSecond == secondKey; });
    return found ? found->mPrice : 0;
  }
};
