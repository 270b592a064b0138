/*
 * Reads gold packs in column order, then hands each row's kind and product identifier to the
 * shop's product index under the gold shop type.
 */
#include "tables/GoldBundleTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<GoldBundleTable::Data> GoldBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mProductId = row.ReadString();
  data->mGold = row.ReadInt32();
  return data;
}

void GoldBundleTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::GoldShop, data->mKind, data->mProductId);
}
