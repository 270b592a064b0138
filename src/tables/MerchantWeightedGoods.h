#pragma once
// MerchantWeightedGoods: the goods row of the Arena, guild and Xarena shops, whose
// assortment the server draws by group and weight. Columns: kind, group (i16),
// weight, price (in the shop's currency), merchandise triple, lowest and highest
// campaign chapter id at which the goods are offered (both inclusive).

#include <cstdint>
#include <memory>

#include "tables/MerchInfo.h"
#include "tables/MerchantTableBase.h"

class TableReader;

struct MerchantWeightedGoods {
  int32_t mKind = 0;
  int16_t mGroup = 0;   // kept with the row; the server draws with it
  int32_t mWeight = 0;  // kept with the row; the server draws with it
  int32_t mPrice = 0;
  std::shared_ptr<MerchInfo> mMerchandise = std::make_shared<MerchInfo>();
  int32_t mMinChapter = 0;
  int32_t mMaxChapter = 0;  // kMerchantNoChapterBound or more: no upper bound

  bool IsOfferedAt(int32_t chapter) const { return MerchantOfferedAt(mMinChapter, mMaxChapter, chapter); }

  static std::shared_ptr<MerchantWeightedGoods> Read(TableReader& row);
};
