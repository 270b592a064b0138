#include "tables/MonthlyBundleTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

void MonthlyBundleTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mNameKey = row.ReadString();
    data->mMainContent = MerchInfo::Read(row);
    data->mSubContent = MerchInfo::Read(row);
    data->mProductId = row.ReadString();
    mDataList.AddUnique(data->mKind, data);
    ShopBundlesTable::AddData(ShopType::MonthlyBundle, data->mKind, data->mProductId);
  });
}
