/*
 * Reads bonus bundles and, through the Added hook, enters each one's product in the shop's product
 * index.
 */
#include "tables/DisparityBundleTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<DisparityBundleTable::Data> DisparityBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mProductId = row.ReadString();
  data->mPrice = row.ReadFloat();
  data->mMultiply = row.ReadInt32();
  data->mStyle = row.ReadInt32();
  // Read through a copy, since ReadGroup needs the count again; the figure stays as written, even
  // when negative and mItems is empty.
  data->mItemCount = TableReader(row).ReadInt32();
  data->mItems = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

void DisparityBundleTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::DisparityBundle, data->mKind, data->mProductId);
}
