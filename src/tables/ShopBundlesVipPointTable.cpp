/*
 * Parses points per product and looks them up by identifier.
 */
#include "tables/ShopBundlesVipPointTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ShopBundlesVipPointTable::Data> ShopBundlesVipPointTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mProductID = row.ReadString();
  data->mPoint = row.ReadInt32();
  data->mCumulativePoint = row.ReadInt32();
  return data;
}

int32_t ShopBundlesVipPointTable::GetPoint(std::string_view productId) {
  // The store's keys are std::string, so the view is copied for the lookup.
  const auto row = storage().Get(std::string(productId));
  return row ? row->mPoint : 0;
}
