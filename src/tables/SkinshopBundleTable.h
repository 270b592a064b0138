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

#include "tables/MerchInfo.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class SkinshopBundleTable : public Table {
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

  std::string_view assetname() const override { return "SkinshopBundleData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  static const TableRows<int32_t, Data>& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline TableRows<int32_t, Data> mDataList;
};
