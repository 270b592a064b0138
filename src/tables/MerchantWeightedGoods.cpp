/*
 * Reads one weighted goods row in column order, the group as i16 among i32 values.
 */
#include "tables/MerchantWeightedGoods.h"

#include "tables/TableReader.h"

std::shared_ptr<MerchantWeightedGoods> MerchantWeightedGoods::Read(TableReader& row) {
  auto data = std::make_shared<MerchantWeightedGoods>();
  data->mKind = row.ReadInt32();
  data->mGroup = row.ReadInt16();
  data->mWeight = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  // Takes three columns from the same reader, leaving it at the lowest chapter.
  data->mMerchandise = MerchInfo::Read(row);
  data->mMinChapter = row.ReadInt32();
  data->mMaxChapter = row.ReadInt32();
  return data;
}
