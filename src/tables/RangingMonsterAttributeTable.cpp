/*
 * Reads boss rows whose length depends on a count column. ReadRow checks that count against the
 * fields left on the line before it sizes the lists, then reads the columns strictly in text
 * order.
 */
#include "tables/RangingMonsterAttributeTable.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<RangingMonsterAttributeTable::Data> RangingMonsterAttributeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mChapter = row.ReadInt32();
  data->mAttributeGroup = row.ReadInt32();
  data->mAttributeNumber = row.ReadInt32();
  // Created before the early return, so that a row without attributes still has a non-null, zeroed
  // type.
  data->mTalentPointType = std::make_shared<MerchInfo>();
  const int32_t count = data->mAttributeNumber;
  if (count < 1) return data;
  // The count sizes three lists and two more columns follow: a count the line cannot
  // hold fails before anything is allocated.
  const int64_t needed = 3 * static_cast<int64_t>(count) + 2;
  // A count of 4 needs 14 fields: 4 levels, 4 loot kinds, 2 for the type and 4 amounts. The 64-bit
  // arithmetic keeps a huge count from overflowing and slipping past this test.
  if (needed > static_cast<int64_t>(row.remaining())) {
    throw TableError(fmt::format("line {0}, column 2: count {1} needs {2} fields after it, the line has {3}",
                                 row.line(), count, needed, row.remaining()));
  }
  const auto n = static_cast<size_t>(count);
  data->mAttributeLevels.reserve(n);
  for (size_t i = 0; i < n; ++i) data->mAttributeLevels.push_back(row.ReadInt16());
  data->mLootKind.reserve(n);
  for (size_t i = 0; i < n; ++i) data->mLootKind.push_back(row.ReadInt32());
  const int32_t type = row.ReadInt32();
  const int32_t data0 = row.ReadInt32();
  data->mTalentPointType->Set(type, data0, 0);
  data->mTalentPoint.reserve(n);
  for (size_t i = 0; i < n; ++i) data->mTalentPoint.push_back(row.ReadInt32());
  return data;
}

void RangingMonsterAttributeTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing data {0} for RangingMonsterAttributeTable. ", data.mChapter);
}
