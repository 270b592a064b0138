#include "tables/GearRefineTable.h"


#include "tables/TableReader.h"

void GearRefineTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t rarity = row.ReadInt32();
    std::array<std::shared_ptr<Data>, kPreservedCounts> cells;
    for (auto& cell : cells) {
      cell = std::make_shared<Data>();
      cell->mMoneyPrice = row.ReadFixed<int32_t, 2>(&TableReader::ReadInt32);
      cell->mOrePrice = row.ReadFixed<int32_t, 1>(&TableReader::ReadInt32);
    }
    // The rarity addresses the cells: outside the grid it fails the table.
    row.CheckRange(0, "rarity", rarity, 1, Defines::MaxGearRarity);
    mDataList[static_cast<size_t>(rarity - 1)] = std::move(cells);
  });
}

std::shared_ptr<GearRefineTable::Data> GearRefineTable::Get(int32_t rarity, int32_t numPreserved) {
  if (rarity < 1 || rarity > Defines::MaxGearRarity) return nullptr;
  if (numPreserved < 0 || numPreserved >= static_cast<int32_t>(kPreservedCounts)) return nullptr;
  return mDataList[static_cast<size_t>(rarity - 1)][static_cast<size_t>(numPreserved)];
}

void GearRefineTable::Clear() {
  for (auto& rarity : mDataList) rarity.fill(nullptr);
}
