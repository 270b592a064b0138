/*
 * Turns one line into a shop row; the goods triple sits between the purchase limit and the three
 * player requirements, so the read order must stay.
 */
#include "tables/MarketshopTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MarketshopTable::Data> MarketshopTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mType = row.ReadEnum<DataType>();
  data->mGroup = row.ReadInt16();
  data->mPrice = row.ReadInt32();
  data->mLimitCnt = row.ReadInt32();
  data->mMerchandise = MerchInfo::Read(row);
  data->mLimitVIP = row.ReadInt32();
  data->mLimitPoint = row.ReadInt32();
  data->mLimitPlayerLv = row.ReadInt32();
  return data;
}
