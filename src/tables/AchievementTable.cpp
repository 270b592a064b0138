/*
 * Reads achievements and filters them by leaderboard type.
 */
#include "tables/AchievementTable.h"

#include "tables/TableReader.h"

std::shared_ptr<AchievementTable::Data> AchievementTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mID = row.ReadInt32();
  data->mType = row.ReadEnum<LeaderboardType>();
  data->mScore = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mDescKey = row.ReadString();
  data->mReward = MerchInfo::Read(row);
  return data;
}

AchievementTable::Rows AchievementTable::GetAll(LeaderboardType type) {
  // Count_1 serves as the wildcard here. The return by value copies the list, but the rows stay
  // shared with the table.
  if (type == LeaderboardType::Count_1) return storage();
  return All(&Data::mType, type);
}
