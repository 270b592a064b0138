/*
 * Reads one reward slot of a growth plan per row.
 */
#include "tables/GrowthPlanRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GrowthPlanRewardTable::Data> GrowthPlanRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mPlanId = row.ReadInt32();
  data->mRewardSlot = row.ReadInt32();
  data->mCondition1 = row.ReadInt32();
  data->mCondition2 = row.ReadInt32();
  data->mCondition3 = row.ReadInt32();
  // Read through a copy of the reader, so the row itself stays on the count column and ReadGroup
  // can read the count again.
  data->mCount = TableReader(row).ReadInt32();
  data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}
