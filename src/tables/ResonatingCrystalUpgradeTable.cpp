/*
 * Parses level costs in column order and finds a level's row by its number.
 */
#include "tables/ResonatingCrystalUpgradeTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ResonatingCrystalUpgradeTable::Data> ResonatingCrystalUpgradeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mCostSilver = row.ReadInt32();
  data->mCostExp = row.ReadInt32();
  return data;
}

std::shared_ptr<ResonatingCrystalUpgradeTable::Data> ResonatingCrystalUpgradeTable::Get(int32_t level) {
  // The member pointer tells First which field to compare.
  return First(&Data::mLevel, level);
}
