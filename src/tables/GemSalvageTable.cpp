/*
 * Reads one salvage line per gem rarity and checks the rarity's slot before returning the row.
 */
#include "tables/GemSalvageTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GemSalvageTable::Data> GemSalvageTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt32();
  data->mMoneyGain = row.ReadInt32();
  data->mDustGain = row.ReadInt32();
  CheckSlot(row, "rarity", data->mRarity);
  return data;
}
