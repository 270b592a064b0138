#include "tables/CommonTalentCostTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tables/TableReader.h"

namespace {

// The rows in ascending order of level.
TableRows<int32_t, CommonTalentCostTable::Data> Sorted(const TableRows<int32_t, CommonTalentCostTable::Data>& rows) {
  std::vector<std::shared_ptr<CommonTalentCostTable::Data>> list;
  list.reserve(rows.size());
  for (const auto& [level, row] : rows) list.push_back(row);
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->mLevel < b->mLevel; });
  TableRows<int32_t, CommonTalentCostTable::Data> sorted;
  for (const auto& row : list) sorted.AddOrUpdate(row->mLevel, row);
  return sorted;
}

}  // namespace

void CommonTalentCostTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  try {
    TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
      auto data = std::make_shared<Data>();
      data->mLevel = row.ReadInt32();
      data->mCost = row.ReadInt32();
      data->mLimitLevel = row.ReadInt32();
      mDataList.AddUnique(data->mLevel, data);
      mMaxKey = std::max(mMaxKey, data->mLevel);
    });
  } catch (...) {
    // The rows stored before the error stay, in level order like a complete load.
    mDataList = Sorted(mDataList);
    throw;
  }
  mDataList = Sorted(mDataList);
}

std::shared_ptr<CommonTalentCostTable::Data> CommonTalentCostTable::Get(int32_t level) {
  if (level < 0 || mDataList.empty()) return nullptr;
  level = std::min(level, mMaxKey);
  std::shared_ptr<Data> found;
  for (const auto& [key, row] : mDataList) {
    if (key > level) break;
    found = row;
  }
  return found;
}

std::shared_ptr<CommonTalentCostTable::Data> CommonTalentCostTable::GetByIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= mDataList.size()) return nullptr;
  return (mDataList.begin() + index)->second;
}

int32_t CommonTalentCostTable::GetNextLevel(int32_t limitLevel, int32_t commonTalentLevel) {
  // The levels are walked in ascending order, so the first row in range that lifts the
  // cap is the one the level-by-level walk would meet first.
  const int64_t first = int64_t{commonTalentLevel} + 1;
  const int64_t end = static_cast<int64_t>(mDataList.size());
  for (const auto& [level, row] : mDataList) {
    if (level < first) continue;
    if (level >= end) break;
    if (row->mLimitLevel > limitLevel) return level;
  }
  return 0;
}
