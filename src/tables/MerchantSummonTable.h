#pragma once
// MerchantSummonTable ("MerchantSummonData"): the goods of the summon shop, priced in
// summon by-products (SummonByproduct). The shop lists kinds 1, 2, 3, ... in that
// order, keeping the rows offered at the account's current chapter. A kind given
// twice fails the load; hot-fix rows are dropped.
//
// Columns: kind, price, purchase limit, merchandise triple, lowest and highest
// campaign chapter id at which the goods are offered (both inclusive).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/MerchInfo.h"
#include "tables/MerchantTableBase.h"

class TableReader;

struct MerchantSummonTableData {
  int32_t mKind = 0;
  int32_t mPrice = 0;
  int32_t mLimitPurchase = 0;  // purchase limit; 0 or less is unlimited
  std::shared_ptr<MerchInfo> mMerchandise = std::make_shared<MerchInfo>();
  int32_t mMinChapter = 0;
  int32_t mMaxChapter = 0;  // kMerchantNoChapterBound or more: no upper bound

  bool IsOfferedAt(int32_t chapter) const { return MerchantOfferedAt(mMinChapter, mMaxChapter, chapter); }

  static std::shared_ptr<MerchantSummonTableData> Read(TableReader& row);
};

class MerchantSummonTable : public MerchantTableBase<MerchantSummonTable, MerchantSummonTableData> {
 public:
  using Data = MerchantSummonTableData;
  static constexpr std::string_view kAsset = "MerchantSummonData";
};
