#include "tables/SkillUpgradeTable.h"

#include "tables/TableReader.h"

void SkillUpgradeTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mLevel = row.ReadInt32();
    data->mRarity = row.ReadInt32();
    data->mCost = row.ReadInt32();
    const int32_t rarity = data->mRarity;
    mDatas[rarity].push_back(std::move(data));
  });
}

std::shared_ptr<SkillUpgradeTable::Data> SkillUpgradeTable::Get(int32_t rarity, int32_t level) {
  const auto it = mDatas.find(rarity);
  if (it == mDatas.end()) return nullptr;
  for (const auto& row : it->second) {
    if (row->mLevel == level) return row;
  }
  return nullptr;
}
