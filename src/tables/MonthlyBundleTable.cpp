/*
 * Reads the monthly bundles and enters each stored row's product in the shop index under its kind.
 */
#include "tables/MonthlyBundleTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<MonthlyBundleTable::Data> MonthlyBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mNameKey = row.ReadString();
  // Both contents are plain triples, so only the reading order tells main from secondary.
  data->mMainContent = MerchInfo::Read(row);
  data->mSubContent = MerchInfo::Read(row);
  data->mProductId = row.ReadString();
  return data;
}

void MonthlyBundleTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::MonthlyBundle, data->mKind, data->mProductId);
}
