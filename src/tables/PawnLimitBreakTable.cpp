#include "tables/PawnLimitBreakTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "tables/TableReader.h"

void PawnLimitBreakTable::Load(std::string_view text, bool ignoreMeta) {
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t step = row.ReadInt32();
    if (step < 1 || step > kSteps) {
      throw TableError(fmt::format("line {0}, column 0: step {1} is outside 1 to {2}", row.line(), step, kSteps));
    }
    auto data = std::make_shared<Data>();
    data->mPoints = row.ReadInt16();
    data->mMoneyPrice = row.ReadInt32();
    data->mBadgePrice = row.ReadFixed<int32_t, 3>(&TableReader::ReadInt32);
    mSlots[static_cast<size_t>(step - 1)] = std::move(data);
  });
}

std::shared_ptr<PawnLimitBreakTable::Data> PawnLimitBreakTable::Get(int32_t lb) {
  if (lb < 1 || lb > kSteps) return nullptr;
  return mSlots[static_cast<size_t>(lb - 1)];
}

int16_t PawnLimitBreakTable::GetTotalPoints(int32_t lb) {
  const int32_t last = std::min(lb, kSteps);
  int32_t sum = 0;
  for (int32_t i = 0; i < last; ++i) {
    if (const auto& data = mSlots[static_cast<size_t>(i)]) sum += data->mPoints;
  }
  return static_cast<int16_t>(
      std::clamp<int32_t>(sum, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
