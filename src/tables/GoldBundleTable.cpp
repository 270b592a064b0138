#include "tables/GoldBundleTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

void GoldBundleTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKind = row.ReadInt32();
    data->mProductId = row.ReadString();
    data->mGold = row.ReadInt32();
    mDataList.AddUnique(data->mKind, data);
    ShopBundlesTable::AddData(ShopType::GoldShop, data->mKind, data->mProductId);
  });
}
