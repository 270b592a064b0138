/*
 * Reads passport store entries and passes each product identifier on to the shop's product index.
 */
#include "tables/RealmPassportBundleTable.h"

#include <fmt/format.h>

#include "tables/ShopBundlesTable.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<RealmPassportBundleTable::Data> RealmPassportBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mProductId = row.ReadString();
  data->mType = row.ReadEnum<RealmPassportType>();
  data->mNameKey = row.ReadString();
  // The table's own duplicate policy is Replace, so this check is what makes a repeated type fail,
  // before the earlier row is replaced.
  if (storage().Contains(data->mType)) {
    throw TableError(fmt::format("duplicate key {0}", static_cast<int32_t>(data->mType)));
  }
  return data;
}

void RealmPassportBundleTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::RealmPassportBundle, 0, data->mProductId);
}
