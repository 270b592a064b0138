#pragma once
// GoldBundleTable ("GoldBundleData"): the packs of the second account money (Money1).
// Columns: kind, store product identifier, amount of Money1. A kind given twice fails
// the load; hot-fix rows are dropped. Each row registers its product in the product
// index (shop type GoldShop, its kind), replacing an entry already held.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class GoldBundleTable : public KeyedTable<GoldBundleTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::string mProductId;
    int32_t mGold = 0;
  };

  static constexpr std::string_view kAsset = "GoldBundleData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<GoldBundleTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
