/*
 * Reads star-stone rows and answers them by list position; mLevel plays no part in the lookup.
 */
#include "tables/StarStoneReinforceTable.h"

#include "tables/TableReader.h"

std::shared_ptr<StarStoneReinforceTable::Data> StarStoneReinforceTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mConsumingCount = row.ReadInt32();
  data->mHarmonicValue = row.ReadInt32();
  return data;
}

std::shared_ptr<StarStoneReinforceTable::Data> StarStoneReinforceTable::Get(int32_t quality) {
  if (quality < 0 || quality > kMaxQuality) return nullptr;
  // With 10 rows loaded, quality 9 is the last one answered and 10 gives null.
  if (static_cast<size_t>(quality) >= storage().size()) return nullptr;
  return storage()[static_cast<size_t>(quality)];
}
