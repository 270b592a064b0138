/*
 * Builds one shop item per line, reading the goods triple after the price and discount and before
 * the weight.
 */
#include "tables/MazeShopTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MazeShopTable::Data> MazeShopTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mShopId = row.ReadInt32();
  data->mGroupId = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  data->mDiscount = row.ReadInt32();
  data->mMerch = MerchInfo::Read(row);
  data->mWeight = row.ReadInt32();
  return data;
}
