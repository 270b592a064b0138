/*
 * Parses salvage yields in column order and finds a row by rarity.
 */
#include "tables/SkillScrollSalvageTable.h"

#include "tables/TableReader.h"

std::shared_ptr<SkillScrollSalvageTable::Data> SkillScrollSalvageTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt32();
  data->mMoneyGain = row.ReadInt32();
  return data;
}

std::shared_ptr<SkillScrollSalvageTable::Data> SkillScrollSalvageTable::Get(int32_t rarity) {
  // The member pointer tells First which field to compare.
  return First(&Data::mRarity, rarity);
}
