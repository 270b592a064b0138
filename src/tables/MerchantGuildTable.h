#pragma once
// MerchantGuildTable ("MerchantGuildData"): the goods of the guild shop, priced in guild points (GuildPoint). The
// server's merchant record lists the goods kinds on offer; the shop screen looks each kind up here. A kind given twice
// fails the load; hot-fix rows are dropped. Columns: MerchantWeightedGoods.

#include <string_view>

#include "tables/MerchantTableBase.h"
#include "tables/MerchantWeightedGoods.h"

class MerchantGuildTable : public MerchantTableBase<MerchantGuildTable, MerchantWeightedGoods> {
 public:
  using Data = MerchantWeightedGoods;
  static constexpr std::string_view kAsset = "MerchantGuildData";
};
