/*
 * Fills and queries the product index; one AddData overwrites an entry, the other refuses a taken
 * identifier.
 */
#include "tables/ShopBundlesTable.h"

void ShopBundlesTable::AddData(ShopType shopType, int32_t kind, std::string_view productId) {
  auto data = std::make_shared<Data>();
  data->mShopType = shopType;
  data->mKind = kind;
  data->mProductId = std::string(productId);
  // The entry owns a copy of the identifier, so the caller's view may expire afterwards.
  mDataList.AddOrUpdate(data->mProductId, data);
}

void ShopBundlesTable::AddData(const std::shared_ptr<Data>& data) {
  if (!data) return;
  mDataList.AddUnique(data->mProductId, data);
}

std::shared_ptr<ShopBundlesTable::Data> ShopBundlesTable::GetByProductId(std::string_view productId) {
  return mDataList.Get(std::string(productId));
}
