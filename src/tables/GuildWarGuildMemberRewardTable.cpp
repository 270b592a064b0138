/*
 * Reads guild war member rewards and picks the band for a rank.
 */
#include "tables/GuildWarGuildMemberRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GuildWarGuildMemberRewardTable::Data> GuildWarGuildMemberRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRank = row.ReadInt32();
  data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

std::shared_ptr<GuildWarGuildMemberRewardTable::Data> GuildWarGuildMemberRewardTable::Get(int32_t rank) {
  // Without this check a rank of 0 would match the first band, since its last rank is at least 0.
  if (rank <= 0) return nullptr;
  return FirstWhere([&](const Data& row) { return row.mRank >= rank; });
}
