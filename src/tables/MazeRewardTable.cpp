#include "tables/MazeRewardTable.h"

#include "tables/TableReader.h"

void MazeRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mKeyId = row.ReadInt32();
    data->mRewardId = row.ReadInt32();
    data->mGroupId = row.ReadInt32();
    data->mMerch = MerchInfo::Read(row);
    data->mWeight = row.ReadInt32();
    mData.push_back(std::move(data));
  });
}

std::shared_ptr<MazeRewardTable::Data> MazeRewardTable::Get(int32_t id) {
  for (const auto& row : mData) {
    if (row->mKeyId == id) return row;
  }
  return nullptr;
}

MazeRewardTable::Rows MazeRewardTable::GetRewardList(int32_t rewardId) {
  Rows rewards;
  for (const auto& row : mData) {
    if (row->mRewardId == rewardId) rewards.push_back(row);
  }
  return rewards;
}
