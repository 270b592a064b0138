#include "tables/CharacterGrowthChaGrowthTable.h"

#include "tables/TableReader.h"

void CharacterGrowthChaGrowthTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mId = row.ReadInt32();
    data->mBoostIcon = row.ReadString();
    data->mBoostTitle = row.ReadString();
    data->mBoostDesc = row.ReadString();
    data->mPageTo0 = row.ReadInt32();
    data->mPageTo1 = row.ReadInt32();
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<CharacterGrowthChaGrowthTable::Data> CharacterGrowthChaGrowthTable::Get(int32_t id) {
  for (const auto& data : mDataList) {
    if (data->mId == id) return data;
  }
  return nullptr;
}
