#include "tables/GearSalvageTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

void GearSalvageTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t rarity = row.ReadInt32();
    auto data = std::make_shared<Data>();
    data->mMoneyGain = row.ReadInt32();
    data->mOreGain = row.ReadFixed<int32_t, 1>(&TableReader::ReadInt32);
    // The rarity addresses the cell: outside 1 to 5 it fails the table.
    if (rarity < 1 || rarity > Defines::MaxGearRarity) {
      throw TableError(fmt::format("line {0}, column 0: rarity {1} is outside 1 to {2}", row.line(), rarity,
                                   Defines::MaxGearRarity));
    }
    mDataList[static_cast<size_t>(rarity - 1)] = std::move(data);
  });
}

std::shared_ptr<GearSalvageTable::Data> GearSalvageTable::Get(int32_t rarity) {
  if (rarity < 1 || rarity > Defines::MaxGearRarity) return nullptr;
  return mDataList[static_cast<size_t>(rarity - 1)];
}
