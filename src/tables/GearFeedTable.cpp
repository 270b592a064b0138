/*
 * Reads feed experience per rarity and quality cell and finds a cell by its computed key.
 */
#include "tables/GearFeedTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GearFeedTable::Data> GearFeedTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt16();
  data->mQuality = row.ReadInt16();
  data->mExperience = row.ReadInt32();
  row.CheckRange(0, "rarity", data->mRarity, 1, Defines::MaxGearRarity);
  row.CheckRange(1, "quality", data->mQuality, 0, Defines::MaxGearQuality);
  return data;
}

std::shared_ptr<GearFeedTable::Data> GearFeedTable::Get(int16_t rarity, int16_t quality) {
  // Must precede KeyOf: with 26 qualities, rarity 1 and quality 26 would give 52, the key of
  // rarity 2 and quality 0.
  if (rarity < 1 || rarity > Defines::MaxGearRarity || quality < 0 || quality > Defines::MaxGearQuality) return nullptr;
  Data cell;
  cell.mRarity = rarity;
  cell.mQuality = quality;
  return KeyedTable::Get(KeyOf(cell));
}
