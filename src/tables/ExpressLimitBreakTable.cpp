/*
 * Reads limit-break prices and finds one by grade and step.
 */
#include "tables/ExpressLimitBreakTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ExpressLimitBreakTable::Data> ExpressLimitBreakTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mGrade = row.ReadInt16();
  data->mLimitBreak = row.ReadInt16();
  data->mPrice = row.ReadInt32();
  return data;
}

// Both arguments are narrowed before the scan, so -65535 also matches a stored 1; with no matching
// row the price is 0.
int32_t ExpressLimitBreakTable::GetPrice(int32_t grade, int32_t lb) {
  const auto first = static_cast<int16_t>(grade);
  const auto second = static_cast<int16_t>(lb);
  for (const auto& data : storage()) {
    if (data->mGrade == first && data->mLimitBreak == second) return data->mPrice;
  }
  return 0;
}
