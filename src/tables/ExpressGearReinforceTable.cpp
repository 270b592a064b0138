/*
 * Reads gear quality prices and finds one by rarity and quality.
 */
#include "tables/ExpressGearReinforceTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExpressGearReinforceTable::Data> ExpressGearReinforceTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt16();
  data->mQuality = row.ReadInt16();
  data->mPrice = row.ReadInt32();
  return data;
}

// The first row matching both cut-down keys wins. The 0 for a missing pair looks the same as a
// listed price of 0, so callers can't tell them apart.
int32_t ExpressGearReinforceTable::GetPrice(int32_t rarity, int32_t quality) {
  const auto first = static_cast<int16_t>(rarity);
  const auto second = static_cast<int16_t>(quality);
  for (const auto& data : storage()) {
    if (data->mRarity == first && data->mQuality == second) return data->mPrice;
  }
  return 0;
}
