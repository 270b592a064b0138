/*
 * Parses slot costs in column order and finds a slot's row by its number.
 */
#include "tables/ResonatingCrystalUnlockTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ResonatingCrystalUnlockTable::Data> ResonatingCrystalUnlockTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mSlot = row.ReadInt32();
  data->mCostCrystal = row.ReadInt32();
  data->mCostGold = row.ReadInt32();
  return data;
}

std::shared_ptr<ResonatingCrystalUnlockTable::Data> ResonatingCrystalUnlockTable::Get(int32_t slot) {
  // The member pointer tells First which field to compare.
  return First(&Data::mSlot, slot);
}
