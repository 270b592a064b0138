/*
 * Reads awakening prices and finds one by grade and tier.
 */
#include "tables/ExpressAwakeningTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExpressAwakeningTable::Data> ExpressAwakeningTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mGrade = row.ReadInt16();
  data->mAwakeningTier = row.ReadInt16();
  data->mPrice = row.ReadInt32();
  return data;
}

// Keys are cut to 16 bits to match the columns, so 65537 finds the row for 1. A result of 0 can
// mean no row.
int32_t ExpressAwakeningTable::GetPrice(int32_t grade, int32_t tier) {
  const auto first = static_cast<int16_t>(grade);
  const auto second = static_cast<int16_t>(tier);
  for (const auto& data : storage()) {
    if (data->mGrade == first && data->mAwakeningTier == second) return data->mPrice;
  }
  return 0;
}
