/*
 * Reads guild war rewards by guild rank, each with a member reward coefficient, and picks the band
 * for a rank.
 */
#include "tables/GuildWarGuildRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GuildWarGuildRewardTable::Data> GuildWarGuildRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRank = row.ReadInt32();
  data->mMemberRewardCoefficient = row.ReadFloat();
  data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

std::shared_ptr<GuildWarGuildRewardTable::Data> GuildWarGuildRewardTable::Get(int32_t rank) {
  // With last ranks 1, 3 and 10, rank 2 gets the second band and rank 11 gets null.
  return FirstWhere([&](const Data& row) { return row.mRank >= rank; });
}
