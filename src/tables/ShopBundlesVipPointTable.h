#pragma once
// ShopBundlesVipPointTable ("ShopBundlesVipPointData"): the VIP points that buying a
// product grants, by product identifier. Columns: product identifier (text), points,
// cumulative points (i32). A later row of an identifier replaces the earlier one
// silently.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class ShopBundlesVipPointTable : public KeyedTable<ShopBundlesVipPointTable, std::string> {
 public:
  struct Data {
    std::string mProductID;
    int32_t mPoint = 0;
    int32_t mCumulativePoint = 0;
  };

  using Map = TableRows<std::string, Data>;

  static constexpr std::string_view kAsset = "ShopBundlesVipPointData";
  static constexpr auto kKey = &Data::mProductID;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The product's points; 0 when it has no row.
  static int32_t GetPoint(std::string_view productId);
};
