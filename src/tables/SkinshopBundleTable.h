#pragma once
// SkinshopBundleTable ("SkinshopBundleData"): the bundles of the skin shop, by bundle
// kind. A line: kind (unique), skin gear kind, hero kind, store product identifier,
// grade of the granted skin, needed kind, then the bundle's item as a merchandise
// triple. Each bundle is registered in the shop-bundle product index under the skin
// shop while it loads. A repeated kind fails the table.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class SkinshopBundleTable : public KeyedTable<SkinshopBundleTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mSkinKind = 0;
    int32_t mPawnKind = 0;
    std::string mProductId;
    int32_t mGrade = 0;
    int32_t mNeedKind = 0;
    std::shared_ptr<MerchInfo> mItem;
  };

  static constexpr std::string_view kAsset = "SkinshopBundleData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<SkinshopBundleTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
