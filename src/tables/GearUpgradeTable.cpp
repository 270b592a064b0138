/*
 * Keeps upgrade costs per level and works out how far an amount of money carries a piece. ReadRow
 * rejects levels out of range before Added puts the cost into the totals.
 */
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

void GearUpgradeTable::Added(const std::shared_ptr<Data>& row) { mAccumulationList.Set(row->mLevel, row->mCost); }

int32_t GearUpgradeTable::Get(int16_t level) {
  if (level < 1 || level >= kMaxLevel) return 0;
  // The class name is needed: a plain Get would find this function again.
  const auto row = KeyedTable::Get(level);
  return row ? row->mCost : 0;
}

int32_t GearUpgradeTable::GetAccumulation(int16_t level) { return mAccumulationList.At(level); }

int16_t GearUpgradeTable::LimitReachableLevelWithGivenMoney(int16_t curLevel, int16_t maxLevel, int64_t money,
                                                            int64_t& totalCost) {
  const int16_t cap = std::min<int16_t>(maxLevel, kMaxLevel);
  totalCost = 0;
  int16_t level = curLevel;
  // With 250 money and costs of 100, 150 and 10 from level 1, two upgrades are paid, so the result
  // is level 3 and totalCost 250. A level without a row costs 0 and is passed for free.
  while (level < cap) {
    const int32_t cost = Get(level);
    money -= cost;
    if (money < 0) break;
    totalCost += cost;
    ++level;
  }
  return level;
}
