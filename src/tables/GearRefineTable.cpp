/*
 * Turns each price line into one row of three cells, which lookups then pick by rarity first and
 * by the number kept second.
 */
#include "tables/GearRefineTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GearRefineTable::Data> GearRefineTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt32();
  for (auto& cell : data->mCells) {
    // The array starts out with null pointers, so each cell needs its own Price before its fields
    // can be filled.
    cell = std::make_shared<Price>();
    cell->mMoneyPrice = row.ReadFixed<int32_t, 2>(&TableReader::ReadInt32);
    cell->mOrePrice = row.ReadFixed<int32_t, 1>(&TableReader::ReadInt32);
  }
  row.CheckRange(0, "rarity", data->mRarity, 1, Defines::MaxGearRarity);
  return data;
}

std::shared_ptr<GearRefineTable::Price> GearRefineTable::Get(int32_t rarity, int32_t numPreserved) {
  // Tested before the cast to size_t, where -1 would become a huge index.
  if (numPreserved < 0 || numPreserved >= static_cast<int32_t>(kPreservedCounts)) return nullptr;
  const auto data = KeyedTable::Get(rarity);
  return data ? data->mCells[static_cast<size_t>(numPreserved)] : nullptr;
}
