#pragma once
// ShopBundlesVipPointTable ("ShopBundlesVipPointData"): the VIP points that buying a
// product grants, by product identifier. Columns: product identifier (text), points,
// cumulative points (i32). A later row of an identifier replaces the earlier one
// silently.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class ShopBundlesVipPointTable : public Table {
 public:
  struct Data {
    std::string mProductID;
    int32_t mPoint = 0;
    int32_t mCumulativePoint = 0;
  };

  using Map = TableRows<std::string, Data>;

  std::string_view assetname() const override { return "ShopBundlesVipPointData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The product's points; 0 when it has no row.
  static int32_t GetPoint(std::string_view productId);
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
