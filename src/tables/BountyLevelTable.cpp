/*
 * Turns table rows into bounty levels and answers from them which level is the last and what a
 * level asks for.
 */
#include "tables/BountyLevelTable.h"

#include "tables/TableReader.h"

std::shared_ptr<BountyLevelTable::Data> BountyLevelTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mConditionCount = row.ReadInt32();
  data->mStarLv1 = row.ReadInt32();
  data->mCount1 = row.ReadInt32();
  data->mStarLv2 = row.ReadInt32();
  data->mCount2 = row.ReadInt32();
  data->mMinLevel = row.ReadInt32();
  data->mMaxLevel = row.ReadInt32();
  data->mWeights = row.ReadFixed<int32_t, 4>(&TableReader::ReadInt32);
  return data;
}

// Takes the last row without searching for a maximum, so it depends on the rows being in ascending
// order.
int32_t BountyLevelTable::GetMaxLevel() { return storage().empty() ? 0 : storage().back()->mLevel; }

tsl::ordered_map<int32_t, int32_t> BountyLevelTable::GetConditions(int32_t level) {
  tsl::ordered_map<int32_t, int32_t> conditions;
  const auto data = Get(level);
  if (!data) return conditions;
  // mConditionCount is not consulted; the values alone decide. Star 3 with count 5, then star 3
  // with count 2, leaves the single entry 3 -> 2.
  if (data->mStarLv1 > 0 && data->mCount1 > 0) conditions[data->mStarLv1] = data->mCount1;
  if (data->mStarLv2 > 0 && data->mCount2 > 0) conditions[data->mStarLv2] = data->mCount2;
  return conditions;
}
