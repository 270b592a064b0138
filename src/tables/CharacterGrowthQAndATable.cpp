#include "tables/CharacterGrowthQAndATable.h"

#include "tables/TableReader.h"

void CharacterGrowthQAndATable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mId = row.ReadInt32();
    data->mQustion = row.ReadString();
    data->mAnswer = row.ReadString();
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<CharacterGrowthQAndATable::Data> CharacterGrowthQAndATable::Get(int32_t id) {
  for (const auto& data : mDataList) {
    if (data->mId == id) return data;
  }
  return nullptr;
}
