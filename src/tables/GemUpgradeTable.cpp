/*
 * Reads the gem level prices, adds the money part to the running totals and answers price lookups;
 * dust is not totalled.
 */
#include "tables/GemUpgradeTable.h"

#include <cstdint>

#include "tables/TableReader.h"

std::shared_ptr<GemUpgradeTable::Data> GemUpgradeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mMoneyPrice = row.ReadInt32();
  data->mDustPrice = row.ReadInt32();
  row.CheckRange(0, "level", data->mLevel, 1, kMaxLevel);
  return data;
}

void GemUpgradeTable::Added(const std::shared_ptr<Data>& row) { mAccumulationList.Set(row->mLevel, row->mMoneyPrice); }

void GemUpgradeTable::Get(int32_t level, int32_t& moneyPrice, int32_t& dustPrice) {
  // Both outputs are zeroed first, so a level out of range or without a row reads as free.
  moneyPrice = 0;
  dustPrice = 0;
  // The last level has no next one, so its row is never quoted here.
  if (level < 1 || level >= kMaxLevel) return;
  if (const auto row = KeyedTable::Get(level)) {
    moneyPrice = row->mMoneyPrice;
    dustPrice = row->mDustPrice;
  }
}

int32_t GemUpgradeTable::GetAccumulation(int32_t level) { return mAccumulationList.At(level); }
