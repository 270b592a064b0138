#include "tables/MerchantRealmTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MerchantRealmTableData> MerchantRealmTableData::Read(TableReader& row) {
  auto data = std::make_shared<MerchantRealmTableData>();
  data->mKind = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  data->mStock = row.ReadInt32();
  data->mMerchandise = MerchInfo::Read(row);
  data->mMinChapter = row.ReadInt32();
  data->mMaxChapter = row.ReadInt32();
  return data;
}
