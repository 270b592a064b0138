#include "tables/GemUpgradeTable.h"

#include <algorithm>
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

void GemUpgradeTable::Added(const std::shared_ptr<Data>& row) {
  // Totals saturate rather than wrap on absurd prices.
  for (size_t i = static_cast<size_t>(row->mLevel); i < mAccumulationList.size(); ++i) {
    mAccumulationList[i] = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{mAccumulationList[i]} + row->mMoneyPrice, INT32_MIN, INT32_MAX));
  }
}

void GemUpgradeTable::Get(int32_t level, int32_t& moneyPrice, int32_t& dustPrice) {
  moneyPrice = 0;
  dustPrice = 0;
  if (level < 1 || level >= kMaxLevel) return;
  if (const auto row = KeyedTable::Get(level)) {
    moneyPrice = row->mMoneyPrice;
    dustPrice = row->mDustPrice;
  }
}

int32_t GemUpgradeTable::GetAccumulation(int32_t level) {
  if (level < 1 || level > kMaxLevel) return 0;
  return mAccumulationList[static_cast<size_t>(level - 1)];
}
