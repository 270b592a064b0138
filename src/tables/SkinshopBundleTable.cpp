/*
 * Parses a skin shop bundle line into a row and enters each added bundle's product identifier in
 * the shop-bundle index under ShopType::Skinshop.
 */
#include "tables/SkinshopBundleTable.h"

#include <fmt/format.h>

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<SkinshopBundleTable::Data> SkinshopBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mSkinKind = row.ReadInt32();
  data->mPawnKind = row.ReadInt32();
  data->mProductId = row.ReadString();
  data->mGrade = row.ReadInt32();
  data->mNeedKind = row.ReadInt32();
  data->mItem = MerchInfo::Read(row);
  // Tested before the row is returned, so a repeated kind throws and the earlier bundle is not
  // replaced.
  if (storage().Contains(data->mKind)) {
    throw TableError(fmt::format("line {0}, column 0: duplicate key {1}", row.line(), data->mKind));
  }
  return data;
}

void SkinshopBundleTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::Skinshop, data->mKind, data->mProductId);
}
