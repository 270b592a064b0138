#include "tables/GearUpgradeTable.h"

#include <algorithm>
#include <cstdint>

#include "tables/TableReader.h"

std::shared_ptr<GearUpgradeTable::Data> GearUpgradeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mCost = row.ReadInt32();
  row.CheckRange(0, "level", data->mLevel, 1, kMaxLevel);
  return data;
}

void GearUpgradeTable::Added(const std::shared_ptr<Data>& row) {
  // Totals saturate rather than wrap on absurd costs.
  for (size_t i = static_cast<size_t>(row->mLevel); i < mAccumulationList.size(); ++i) {
    mAccumulationList[i] =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{mAccumulationList[i]} + row->mCost, INT32_MIN, INT32_MAX));
  }
}

int32_t GearUpgradeTable::Get(int16_t level) {
  if (level < 1 || level >= kMaxLevel) return 0;
  const auto row = KeyedTable::Get(level);
  return row ? row->mCost : 0;
}

int32_t GearUpgradeTable::GetAccumulation(int16_t level) {
  if (level < 1 || level > kMaxLevel) return 0;
  return mAccumulationList[static_cast<size_t>(level - 1)];
}

int16_t GearUpgradeTable::LimitReachableLevelWithGivenMoney(int16_t curLevel, int16_t maxLevel, int64_t money,
                                                            int64_t& totalCost) {
  const int16_t cap = std::min<int16_t>(maxLevel, kMaxLevel);
  totalCost = 0;
  int16_t level = curLevel;
  while (level < cap) {
    const int32_t cost = Get(level);
    money -= cost;
    if (money < 0) break;
    totalCost += cost;
    ++level;
  }
  return level;
}
