#pragma once
// MerchantArenaTable ("MerchantArenaData"): the goods of the Arena shop, priced in arena medals (ArenaMedal). The
// server's merchant record lists the goods kinds on offer; the shop screen looks each kind up here. A kind given twice
// fails the load; hot-fix rows are dropped. Columns: MerchantWeightedGoods.

#include <string_view>

#include "tables/MerchantTableBase.h"
#include "tables/MerchantWeightedGoods.h"

class MerchantArenaTable : public MerchantTableBase<MerchantArenaTable, MerchantWeightedGoods> {
 public:
  using Data = MerchantWeightedGoods;
  static constexpr std::string_view kAsset = "MerchantArenaData";
};
