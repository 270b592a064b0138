/*
 * Reads the purchasable growth plans in column order and enters each plan's product identifier in
 * the shop's product index, with the plan id as its kind within the growth plan shop type.
 */
#include "tables/GrowthPlanTypeTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<GrowthPlanTypeTable::Data> GrowthPlanTypeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mMultiple = row.ReadInt32();
  data->mReward1 = row.ReadInt32();
  data->mReward2 = row.ReadInt32();
  data->mProductId = row.ReadString();
  data->mPrice = row.ReadInt32();
  data->mNameKey = row.ReadString();
  return data;
}

void GrowthPlanTypeTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::GrowthPlanBundle, data->mKeyId, data->mProductId);
}
