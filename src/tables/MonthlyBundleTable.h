#pragma once
// MonthlyBundleTable ("MonthlyBundleData"): the monthly bundles by kind, each with a
// main and a secondary content. Keys are unique: a second row of a kind fails the
// load. Each row registers its product in the product index (shop type
// MonthlyBundle, its kind).
//
// Columns: kind (i32); name key (text); main content and secondary content
// (triples); product identifier (text).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class MonthlyBundleTable : public KeyedTable<MonthlyBundleTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::string mNameKey;
    std::shared_ptr<MerchInfo> mMainContent;
    std::shared_ptr<MerchInfo> mSubContent;
    std::string mProductId;
  };

  static constexpr std::string_view kAsset = "MonthlyBundleData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<MonthlyBundleTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
