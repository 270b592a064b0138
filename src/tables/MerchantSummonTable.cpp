#include "tables/MerchantSummonTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MerchantSummonTableData> MerchantSummonTableData::Read(TableReader& row) {
  auto data = std::make_shared<MerchantSummonTableData>();
  data->mKind = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  data->mLimitPurchase = row.ReadInt32();
  data->mMerchandise = MerchInfo::Read(row);
  data->mMinChapter = row.ReadInt32();
  data->mMaxChapter = row.ReadInt32();
  return data;
}
