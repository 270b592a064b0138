/*
 * Keeps the rows both by gear kind in mData and as a list in storage(), so a change to one must be
 * matched in the other.
 */
#include "tables/SuitMapTable.h"

#include <fmt/format.h>

#include "tables/TableReader.h"

std::shared_ptr<SuitMapTable::Data> SuitMapTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mGearKind = row.ReadInt32();
  data->mSuitKind = row.ReadInt32();
  if (mData.Contains(data->mGearKind)) {
    throw TableError(fmt::format("line {0}, column 0: duplicate key {1}", row.line(), data->mGearKind));
  }
  return data;
}

void SuitMapTable::Added(const std::shared_ptr<Data>& data) { mData.AddUnique(data->mGearKind, data); }

bool SuitMapTable::IsSuit(int32_t gearKind) {
  const auto row = Get(gearKind);
  return row && row->mSuitKind > 0;
}

// Emptying only the list would leave the old kinds in mData, and ReadRow would then reject them as
// duplicates.
void SuitMapTable::Clear() {
  mData.Clear();
  storage().clear();
}
