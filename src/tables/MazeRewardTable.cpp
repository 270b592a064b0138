/*
 * Reads reward rows in column order and gathers a pool by matching the reward id, not the row id
 * that keys lookups.
 */
#include "tables/MazeRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MazeRewardTable::Data> MazeRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mRewardId = row.ReadInt32();
  data->mGroupId = row.ReadInt32();
  data->mMerch = MerchInfo::Read(row);
  data->mWeight = row.ReadInt32();
  return data;
}

MazeRewardTable::Rows MazeRewardTable::GetRewardList(int32_t rewardId) { return All(&Data::mRewardId, rewardId); }
