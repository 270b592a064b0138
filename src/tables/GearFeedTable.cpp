#include "tables/GearFeedTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

std::shared_ptr<GearFeedTable::Data> GearFeedTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt16();
  data->mQuality = row.ReadInt16();
  data->mExperience = row.ReadInt32();
  if (data->mRarity < 1 || data->mRarity > Defines::MaxGearRarity) {
    throw TableError(fmt::format("line {0}, column 0: rarity {1} is outside 1 to {2}", row.line(), data->mRarity,
                                 Defines::MaxGearRarity));
  }
  if (data->mQuality < 0 || data->mQuality > Defines::MaxGearQuality) {
    throw TableError(fmt::format("line {0}, column 1: quality {1} is outside 0 to {2}", row.line(), data->mQuality,
                                 Defines::MaxGearQuality));
  }
  return data;
}

std::shared_ptr<GearFeedTable::Data> GearFeedTable::Get(int16_t rarity, int16_t quality) {
  if (rarity < 1 || rarity > Defines::MaxGearRarity || quality < 0 || quality > Defines::MaxGearQuality) return nullptr;
  Data cell;
  cell.mRarity = rarity;
  cell.mQuality = quality;
  return KeyedTable::Get(KeyOf(cell));
}
