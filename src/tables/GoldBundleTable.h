#pragma once
// GoldBundleTable ("GoldBundleData"): the packs of the second account money (Money1).
// Columns: kind, store product identifier, amount of Money1. A kind given twice fails
// the load; hot-fix rows are dropped. Each row registers its product in the product
// index (shop type GoldShop, its kind), replacing an entry already held.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class GoldBundleTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    std::string mProductId;
    int32_t mGold = 0;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "GoldBundleData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
