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

std::shared_ptr<MazeRewardTable::Data> MazeRewardTable::Get(int32_t id) { return First(&Data::mKeyId, id); }

MazeRewardTable::Rows MazeRewardTable::GetRewardList(int32_t rewardId) {
  Rows rewards;
  for (const auto& row : storage()) {
    if (row->mRewardId == rewardId) rewards.push_back(row);
  }
  return rewards;
}
