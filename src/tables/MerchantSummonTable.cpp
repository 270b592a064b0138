/*
 * Reads summon shop goods through the shared layout, the third column going to mLimitPurchase.
 */
#include "tables/MerchantSummonTable.h"

std::shared_ptr<MerchantSummonTableData> MerchantSummonTableData::Read(TableReader& row) {
  return ReadCountedGoods<MerchantSummonTableData, &MerchantSummonTableData::mLimitPurchase>(row);
}
