#include "tables/CharacterGrowthRecommendSquadTable.h"

#include "tables/TableReader.h"

void CharacterGrowthRecommendSquadTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mId = row.ReadInt32();
    data->mRecIcon = row.ReadString();
    data->mPawns = row.ReadFixed<int32_t, 4>(&TableReader::ReadInt32);
    data->mTeamAdDesc = row.ReadString();
    data->mTeamTitle = row.ReadString();
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<CharacterGrowthRecommendSquadTable::Data> CharacterGrowthRecommendSquadTable::Get(int32_t id) {
  for (const auto& data : mDataList) {
    if (data->mId == id) return data;
  }
  return nullptr;
}
