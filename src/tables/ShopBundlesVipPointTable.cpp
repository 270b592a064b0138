#include "tables/ShopBundlesVipPointTable.h"

#include "tables/TableReader.h"

void ShopBundlesVipPointTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mProductID = row.ReadString();
    data->mPoint = row.ReadInt32();
    data->mCumulativePoint = row.ReadInt32();
    mDataList.AddOrUpdate(data->mProductID, data);
  });
}

int32_t ShopBundlesVipPointTable::GetPoint(std::string_view productId) {
  const auto row = mDataList.Get(std::string(productId));
  return row ? row->mPoint : 0;
}
