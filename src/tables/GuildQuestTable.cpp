/*
 * Reads guild delegations, whose rows hold two groups of varying length, and expands the class
 * requirements into a flat list with one entry per hero needed.
 */
#include "tables/GuildQuestTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GuildQuestTable::Data> GuildQuestTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mIndex = row.ReadInt32();
  data->mPublisher = row.ReadInt32();
  data->mNameIndex = row.ReadInt32();
  data->mRequireGuildLevel = row.ReadInt16();
  data->mLastTime = row.ReadInt32();
  // The counts are kept as written. Every item takes columns, so a count beyond the
  // line fails at the first missing column.
  data->mRewardCount = row.ReadInt32();
  // A count of 0 or less skips the loop, and the next column is then the required power. With a
  // count of 2, two merchandise items are read before it.
  for (int32_t i = 0; i < data->mRewardCount; ++i) data->mRewards.push_back(MerchInfo::Read(row));
  data->mRequirePower = row.ReadInt32();
  data->mRequireClassNum = row.ReadInt32();
  for (int32_t j = 0; j < data->mRequireClassNum; ++j) {
    PawnClassRequirement requirement;
    requirement.mBaseClass = row.ReadInt32();
    requirement.mRequirement = row.ReadInt16();
    data->mClassRequirement.push_back(requirement);
  }
  return data;
}

std::vector<int32_t> GuildQuestTable::Data::GetRequiredClasses() const {
  std::vector<int32_t> classes;
  for (const PawnClassRequirement& requirement : mClassRequirement) {
    // A hero count of 0 or less adds nothing, so the result can be empty even when requirements
    // exist.
    for (int16_t i = 0; i < requirement.mRequirement; ++i) classes.push_back(requirement.mBaseClass);
  }
  return classes;
}
