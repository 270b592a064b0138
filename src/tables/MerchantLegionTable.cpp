#include "tables/MerchantLegionTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MerchantLegionTableData> MerchantLegionTableData::Read(TableReader& row) {
  auto data = std::make_shared<MerchantLegionTableData>();
  data->mKind = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  data->mLimitCount = row.ReadInt32();
  data->mMerchandise = MerchInfo::Read(row);
  data->mMinChapter = row.ReadInt32();
  data->mMaxChapter = row.ReadInt32();
  return data;
}
