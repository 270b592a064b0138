#pragma once
// MerchantXarenaTable ("XarenaMerchantData"): the goods of the Xarena shop, priced in Xarena honour (XarenaHonor); the
// asset name puts the mode first. The server's merchant record lists the goods kinds on offer; the shop screen looks
// each kind up here. A kind given twice fails the load; hot-fix rows are dropped. Columns: MerchantWeightedGoods.

#include <string_view>

#include "tables/MerchantTableBase.h"
#include "tables/MerchantWeightedGoods.h"

class MerchantXarenaTable : public MerchantTableBase<MerchantXarenaTable, MerchantWeightedGoods> {
 public:
  using Data = MerchantWeightedGoods;
  static constexpr std::string_view kAsset = "XarenaMerchantData";
};
