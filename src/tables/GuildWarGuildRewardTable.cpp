#include "tables/GuildWarGuildRewardTable.h"

#include "tables/TableReader.h"

void GuildWarGuildRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mRank = row.ReadInt32();
    data->mMemberRewardCoefficient = row.ReadFloat();
    data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<GuildWarGuildRewardTable::Data> GuildWarGuildRewardTable::Get(int32_t rank) {
  for (const auto& row : mDataList) {
    if (row->mRank >= rank) return row;
  }
  return nullptr;
}
