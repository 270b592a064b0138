/*
 * Reads over-limit rows and files each one by hero kind and step, so that lookups index an array
 * of slots instead of searching the list. ReadRow checks the step, and Added relies on that check
 * when it turns the step into an index. Get and GetTotalLevelCap then read the same slots, which
 * stay null for steps no row gave.
 */
#include "tables/OverLimitTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/Saturate.h"

std::shared_ptr<OverLimitTable::Data> OverLimitTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mPawnKind = row.ReadInt16();
  // Taken before the read, which moves the position on, so that an error names the step's own
  // column.
  const size_t stepColumn = row.position();
  data->mOverLimitCount = row.ReadInt32();
  row.CheckRange(stepColumn, "step", data->mOverLimitCount, 1, kSteps);
  data->mAddLevelCap = row.ReadInt32();
  const size_t fodderColumn = row.position();
  data->mFodderNumber = row.ReadInt32();
  if (data->mFodderNumber > 0) {
    // Checked before reading so that a huge count fails at once.
    const int64_t columns = static_cast<int64_t>(data->mFodderNumber) * kFilterColumns;
    // The product is 64-bit so a large count cannot wrap: a count of 4 needs 12 fields and fails
    // if only 11 remain.
    if (columns > static_cast<int64_t>(row.remaining())) {
      throw TableError(fmt::format("line {0}, column {1}: count {2} exceeds the {3} fields after it", row.line(),
                                   fodderColumn, data->mFodderNumber, row.remaining()));
    }
    data->mFilters.reserve(static_cast<std::size_t>(data->mFodderNumber));
    for (int32_t i = 0; i < data->mFodderNumber; ++i) {
      auto filter = std::make_shared<PawnFilter>();
      filter->mPawn = row.ReadInt32();
      filter->mRarity = row.ReadInt32();
      filter->mFaction = row.ReadInt32();
      data->mFilters.push_back(std::move(filter));
    }
  }
  // Reads the count through a copy of the reader, so the row itself still stands at the count when
  // ReadGroup starts.
  data->mMerchNumber = TableReader(row).ReadInt32();
  data->mMerches = row.ReadGroup<std::shared_ptr<MerchInfo>>(kGroupRule, &MerchInfo::Read);
  return data;
}

void OverLimitTable::Added(const std::shared_ptr<Data>& row) {
  std::shared_ptr<Steps> steps = mDataList.Get(row->mPawnKind);
  if (!steps) {
    steps = std::make_shared<Steps>();
    // The map and this function share the array, so the slot written below is seen through the
    // map.
    mDataList.AddUnique(row->mPawnKind, steps);
  }
  (*steps)[static_cast<size_t>(row->mOverLimitCount - 1)] = row;
}

std::shared_ptr<OverLimitTable::Data> OverLimitTable::Get(int32_t pawnKind, int32_t overLimit) {
  if (overLimit < 1 || overLimit > kSteps) return nullptr;
  const auto steps = mDataList.Get(pawnKind);
  return steps ? (*steps)[static_cast<size_t>(overLimit - 1)] : nullptr;
}

int32_t OverLimitTable::GetTotalLevelCap(int32_t pawnKind, int32_t overLimit) {
  const auto steps = mDataList.Get(pawnKind);
  if (!steps || overLimit < 1) return 0;
  int64_t sum = 0;
  // Steps past the fifth add nothing: overLimit 9 sums the same slots as 5.
  for (int32_t i = 0; i < std::min(overLimit, kSteps); ++i) {
    if (const auto& data = (*steps)[static_cast<size_t>(i)]) sum += data->mAddLevelCap;
  }
  return SaturateToInt32(sum);
}
