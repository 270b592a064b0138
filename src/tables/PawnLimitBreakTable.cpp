/*
 * Reads the limit-break steps into fixed slots and adds up the points they grant.
 */
#include "tables/PawnLimitBreakTable.h"

#include <algorithm>
#include <limits>

#include "tables/TableReader.h"

std::shared_ptr<PawnLimitBreakTable::Data> PawnLimitBreakTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mStep = row.ReadInt32();
  CheckSlot(row, "step", data->mStep);
  data->mPoints = row.ReadInt16();
  data->mMoneyPrice = row.ReadInt32();
  data->mBadgePrice = row.ReadFixed<int32_t, 3>(&TableReader::ReadInt32);
  return data;
}

int16_t PawnLimitBreakTable::GetTotalPoints(int32_t lb) {
  const int32_t last = std::min(lb, kSteps);
  // Summed in 32 bits, where ten i16 values cannot overflow, so the clamp at the end sees the true
  // total. With lb at 0 or below the loop does not run.
  int32_t sum = 0;
  for (int32_t step = 1; step <= last; ++step) {
    if (const auto data = Get(step)) sum += data->mPoints;
  }
  return static_cast<int16_t>(
      std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
