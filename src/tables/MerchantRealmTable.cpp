/*
 * Reads Realm goods through the shared layout, the third column going to mStock.
 */
#include "tables/MerchantRealmTable.h"

std::shared_ptr<MerchantRealmTableData> MerchantRealmTableData::Read(TableReader& row) {
  return ReadCountedGoods<MerchantRealmTableData, &MerchantRealmTableData::mStock>(row);
}
