/*
 * Stores talent costs by level and puts the rows in ascending order in the Loaded step. The
 * lookups depend on that order: they walk from the lowest level and stop early, or take a position
 * as a rank.
 */
#include "tables/CommonTalentCostTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tables/TableReader.h"

std::shared_ptr<CommonTalentCostTable::Data> CommonTalentCostTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mCost = row.ReadInt32();
  data->mLimitLevel = row.ReadInt32();
  return data;
}

void CommonTalentCostTable::Loaded() {
  std::vector<std::shared_ptr<Data>> list;
  list.reserve(storage().size());
  for (const auto& [level, row] : storage()) list.push_back(row);
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->mLevel < b->mLevel; });
  // The sorted list holds shared pointers, so the rows survive this. Only the storage is cleared,
  // because the table's own Clear would also reset mMaxKey to -1.
  storage().Clear();
  for (const auto& row : list) storage().AddOrUpdate(row->mLevel, row);
}

std::shared_ptr<CommonTalentCostTable::Data> CommonTalentCostTable::Get(int32_t level) {
  if (level < 0 || storage().empty()) return nullptr;
  level = std::min(level, mMaxKey);
  std::shared_ptr<Data> found;
  for (const auto& [key, row] : storage()) {
    if (key > level) break;
    // With levels 0, 5 and 10, a request for 7 passes 0 and 5, breaks at 10 and returns row 5.
    found = row;
  }
  return found;
}

std::shared_ptr<CommonTalentCostTable::Data> CommonTalentCostTable::GetByIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= storage().size()) return nullptr;
  return (storage().begin() + index)->second;
}

int32_t CommonTalentCostTable::GetNextLevel(int32_t limitLevel, int32_t commonTalentLevel) {
  // The levels are walked in ascending order, so the first row in range that lifts the
  // cap is the one the level-by-level walk would meet first.
  const int64_t first = int64_t{commonTalentLevel} + 1;
  // The row count is an exclusive upper bound: with levels 0 to 9 there are ten rows, and level 9
  // is the last one considered.
  const int64_t end = static_cast<int64_t>(storage().size());
  for (const auto& [level, row] : storage()) {
    if (level < first) continue;
    if (level >= end) break;
    if (row->mLimitLevel > limitLevel) return level;
  }
  return 0;
}
