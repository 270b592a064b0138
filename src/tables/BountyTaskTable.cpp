/*
 * Turns table rows into bounty tasks and gives out a task's faction columns as one list.
 */
#include "tables/BountyTaskTable.h"

#include "tables/TableReader.h"

std::shared_ptr<BountyTaskTable::Data> BountyTaskTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mTaskId = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mStarLv = row.ReadInt32();
  data->mWeight = row.ReadInt32();
  data->mHours = row.ReadInt32();
  data->mRarity = row.ReadInt32();
  data->mRarityCount = row.ReadInt32();
  data->mTotalCount = row.ReadInt32();
  data->mFaction1 = row.ReadInt32();
  data->mFaction2 = row.ReadInt32();
  data->mFaction3 = row.ReadInt32();
  data->mReward = MerchInfo::Read(row);
  return data;
}

std::optional<std::vector<int32_t>> BountyTaskTable::GetFactions(int32_t taskId) {
  const auto data = Get(taskId);
  if (!data) return std::nullopt;
  // Always three entries, so an index in the list stays a hero slot: factions 2, 0, 5 come back as
  // 2, 0, 5, not as 2, 5.
  return std::vector<int32_t>{data->mFaction1, data->mFaction2, data->mFaction3};
}
