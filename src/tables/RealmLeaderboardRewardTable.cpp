/*
 * Finds the reward band of a standing. Rows store just their last standing; the first one is
 * derived from the row before, so the list's order matters.
 */
#include "tables/RealmLeaderboardRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<RealmLeaderboardRewardTable::Data> RealmLeaderboardRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mMaxStandingInclusive = row.ReadInt32();
  for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
  return data;
}

int32_t RealmLeaderboardRewardTable::GetMinStandingInclusive(size_t index) {
  if (index >= storage().size()) return 0;
  if (index == 0) return 1;
  // A last standing at the top of the range leaves no standing above it.
  const int64_t min = static_cast<int64_t>(storage()[index - 1]->mMaxStandingInclusive) + 1;
  return min > INT32_MAX ? INT32_MAX : static_cast<int32_t>(min);
}

std::shared_ptr<RealmLeaderboardRewardTable::Data> RealmLeaderboardRewardTable::GetByStanding(int32_t standing) {
  if (standing < 1) return nullptr;
  for (size_t i = 0; i < storage().size(); ++i) {
    const auto& band = storage()[i];
    if (standing < GetMinStandingInclusive(i)) continue;
    // With last standings 1, 10 and 0, standing 5 falls in the second band (2 to 10) and standing
    // 11 in the open third.
    if (band->mMaxStandingInclusive < 1 || standing <= band->mMaxStandingInclusive) return band;
  }
  return nullptr;
}
