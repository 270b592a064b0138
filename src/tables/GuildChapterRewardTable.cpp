#include "tables/GuildChapterRewardTable.h"

#include "tables/TableReader.h"

void GuildChapterRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mMinRank = row.ReadInt32();
    data->mMaxRank = row.ReadInt32();
    data->mBonusRate = row.ReadFloat();
    mDataList.push_back(std::move(data));
  });
}

float GuildChapterRewardTable::GetBonusRate(int32_t rank) {
  for (const auto& row : mDataList) {
    if (row->mMinRank <= rank && rank <= row->mMaxRank) return row->mBonusRate;
  }
  return 0.0f;
}
