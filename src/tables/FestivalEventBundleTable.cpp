/*
 * Reads festival bundles, lists each one's product in the shared shop index and finds bundles by
 * kind.
 */
#include "tables/FestivalEventBundleTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<FestivalEventBundleTable::Data> FestivalEventBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mSeasonID = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mProductId = row.ReadString();
  data->mLimitCount = row.ReadInt32();
  data->mItemCount = row.ReadInt32();
  for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
  return data;
}

// Passes on the kind as the key within this shop type, so a product found in the index can be
// traced back through Get.
void FestivalEventBundleTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::FestivalEventBundle, data->mKind, data->mProductId);
}

std::shared_ptr<FestivalEventBundleTable::Data> FestivalEventBundleTable::Get(int32_t kind) {
  return First(&Data::mKind, kind);
}
