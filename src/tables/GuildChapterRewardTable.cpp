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
  for (const auto& row : storage()) {
    if (row->mMinRank <= rank && rank <= row->mMaxRank) return row->mBonusRate;
  }
  return 0.0f;
}
