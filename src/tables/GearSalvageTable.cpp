#include "tables/GearSalvageTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

std::shared_ptr<GearSalvageTable::Data> GearSalvageTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt32();
  data->mMoneyGain = row.ReadInt32();
  data->mOreGain = row.ReadFixed<int32_t, 1>(&TableReader::ReadInt32);
  if (data->mRarity < 1 || data->mRarity > Defines::MaxGearRarity) {
    throw TableError(fmt::format("line {0}, column 0: rarity {1} is outside 1 to {2}", row.line(), data->mRarity,
                                 Defines::MaxGearRarity));
  }
  return data;
}
