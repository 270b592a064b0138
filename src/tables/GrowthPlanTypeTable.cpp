#include "tables/GrowthPlanTypeTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

void GrowthPlanTypeTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKeyId = row.ReadInt32();
    data->mMultiple = row.ReadInt32();
    data->mReward1 = row.ReadInt32();
    data->mReward2 = row.ReadInt32();
    data->mProductId = row.ReadString();
    data->mPrice = row.ReadInt32();
    data->mNameKey = row.ReadString();
    mData.push_back(data);
    ShopBundlesTable::AddData(ShopType::GrowthPlanBundle, data->mKeyId, data->mProductId);
  });
}

std::shared_ptr<GrowthPlanTypeTable::Data> GrowthPlanTypeTable::Get(int32_t id) {
  for (const auto& data : mData) {
    if (data->mKeyId == id) return data;
  }
  return nullptr;
}
