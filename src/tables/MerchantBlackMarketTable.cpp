/*
 * Reads one black market row; each read takes the next column, so the statements must keep the
 * column order.
 */
#include "tables/MerchantBlackMarketTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MerchantBlackMarketTableData> MerchantBlackMarketTableData::Read(TableReader& row) {
  auto data = std::make_shared<MerchantBlackMarketTableData>();
  data->mKind = row.ReadInt32();
  data->mGroup = row.ReadInt16();
  data->mWeight = row.ReadInt32();
  // Takes one column per array entry, so resizing mPrice would shift every later column.
  for (int32_t& price : data->mPrice) price = row.ReadInt32();
  data->mMerchandise = MerchInfo::Read(row);
  data->mDiscount = row.ReadInt32();
  data->mMinLevel = row.ReadInt32();
  data->mMaxLevel = row.ReadInt32();
  return data;
}
