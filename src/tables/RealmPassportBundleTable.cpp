#include "tables/RealmPassportBundleTable.h"

#include <fmt/format.h>

#include "tables/ShopBundlesTable.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

void RealmPassportBundleTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mProductId = row.ReadString();
    data->mType = row.ReadEnum<RealmPassportType>();
    data->mNameKey = row.ReadString();
    if (mDataList.Contains(data->mType)) {
      throw TableError(fmt::format("duplicate key {0}", static_cast<int32_t>(data->mType)));
    }
    mDataList.AddOrUpdate(data->mType, data);
    ShopBundlesTable::AddData(ShopType::RealmPassportBundle, 0, data->mProductId);
  });
}
