/*
 * Reads one salvage line per rarity; the range check runs after the columns are read and before
 * the row is handed back.
 */
#include "tables/GearSalvageTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GearSalvageTable::Data> GearSalvageTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt32();
  data->mMoneyGain = row.ReadInt32();
  data->mOreGain = row.ReadFixed<int32_t, 1>(&TableReader::ReadInt32);
  row.CheckRange(0, "rarity", data->mRarity, 1, Defines::MaxGearRarity);
  return data;
}
