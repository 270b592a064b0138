/*
 * Parses skill level costs and finds one in two steps: the rarity's list, then the level within
 * it.
 */
#include "tables/SkillUpgradeTable.h"

#include "tables/TableReader.h"

std::shared_ptr<SkillUpgradeTable::Data> SkillUpgradeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mRarity = row.ReadInt32();
  data->mCost = row.ReadInt32();
  return data;
}

std::shared_ptr<SkillUpgradeTable::Data> SkillUpgradeTable::Get(int32_t rarity, int32_t level) {
  // find, unlike operator[], adds no empty list for an unknown rarity.
  const auto it = mDatas.find(rarity);
  if (it == mDatas.end()) return nullptr;
  for (const auto& row : it->second) {
    if (row->mLevel == level) return row;
  }
  return nullptr;
}
