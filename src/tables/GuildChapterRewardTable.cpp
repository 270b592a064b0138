/*
 * Reads rank bands and finds the bonus rate for a damage rank.
 */
#include "tables/GuildChapterRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GuildChapterRewardTable::Data> GuildChapterRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mMinRank = row.ReadInt32();
  data->mMaxRank = row.ReadInt32();
  data->mBonusRate = row.ReadFloat();
  return data;
}

float GuildChapterRewardTable::GetBonusRate(int32_t rank) {
  // With bands 1 to 3 and 3 to 10, rank 3 gets the first band's rate.
  const auto row = FirstWhere([rank](const Data& data) { return data.mMinRank <= rank && rank <= data.mMaxRank; });
  return row ? row->mBonusRate : 0.0f;
}
