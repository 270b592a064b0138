#include "tables/SkillScrollSalvageTable.h"

#include "tables/TableReader.h"

void SkillScrollSalvageTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mRarity = row.ReadInt32();
    data->mMoneyGain = row.ReadInt32();
    mDatas.push_back(std::move(data));
  });
}

std::shared_ptr<SkillScrollSalvageTable::Data> SkillScrollSalvageTable::Get(int32_t rarity) {
  for (const auto& row : mDatas) {
    if (row->mRarity == rarity) return row;
  }
  return nullptr;
}
