#pragma once
// MerchantLegionTable ("MerchantLegionData"): the goods of the Legion shop, priced in
// Legion coins (LegionCoin). The server's merchant record lists the goods kinds on
// offer and the counts bought. A kind given twice fails the load; hot-fix rows are
// dropped.
//
// Columns: kind, price, limit count, merchandise triple, lowest and highest campaign
// chapter id at which the goods are offered (both inclusive).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/MerchInfo.h"
#include "tables/MerchantTableBase.h"

class TableReader;

struct MerchantLegionTableData {
  int32_t mKind = 0;
  int32_t mPrice = 0;
  int32_t mLimitCount = 0;  // how many times the goods can be bought; sold out once the count bought reaches it
  std::shared_ptr<MerchInfo> mMerchandise = std::make_shared<MerchInfo>();
  int32_t mMinChapter = 0;
  int32_t mMaxChapter = 0;  // kMerchantNoChapterBound or more: no upper bound

  bool IsOfferedAt(int32_t chapter) const { return MerchantOfferedAt(mMinChapter, mMaxChapter, chapter); }

  static std::shared_ptr<MerchantLegionTableData> Read(TableReader& row);
};

class MerchantLegionTable : public MerchantTableBase<MerchantLegionTable, MerchantLegionTableData> {
 public:
  using Data = MerchantLegionTableData;
  static constexpr std::string_view kAsset = "MerchantLegionData";
};
