/*
 * Reads Legion goods through the shared layout, the third column going to mLimitCount.
 */
#include "tables/MerchantLegionTable.h"

std::shared_ptr<MerchantLegionTableData> MerchantLegionTableData::Read(TableReader& row) {
  return ReadCountedGoods<MerchantLegionTableData, &MerchantLegionTableData::mLimitCount>(row);
}
