#include "tables/GemUpgradeTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "tables/TableReader.h"

std::array<GemUpgradeTable::Data, GemUpgradeTable::kMaxLevel> GemUpgradeTable::mDataList;

void GemUpgradeTable::Clear() {
  mDataList.fill(Data{});
  mAccumulationList.fill(0);
}

void GemUpgradeTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t level = row.ReadInt32();
    Data data;
    data.mMoneyPrice = row.ReadInt32();
    data.mDustPrice = row.ReadInt32();
    if (level < 1 || level > kMaxLevel) {
      throw TableError(fmt::format("line {0}, column 0: level {1} is outside 1 to {2}", row.line(), level, kMaxLevel));
    }
    mDataList[static_cast<size_t>(level - 1)] = data;
    // Totals saturate rather than wrap on absurd prices.
    for (size_t i = static_cast<size_t>(level); i < mAccumulationList.size(); ++i) {
      mAccumulationList[i] = static_cast<int32_t>(
          std::clamp<int64_t>(int64_t{mAccumulationList[i]} + data.mMoneyPrice, INT32_MIN, INT32_MAX));
    }
  });
}

void GemUpgradeTable::Get(int32_t level, int32_t& moneyPrice, int32_t& dustPrice) {
  moneyPrice = 0;
  dustPrice = 0;
  if (level < 1 || level >= kMaxLevel) return;
  moneyPrice = mDataList[static_cast<size_t>(level - 1)].mMoneyPrice;
  dustPrice = mDataList[static_cast<size_t>(level - 1)].mDustPrice;
}

int32_t GemUpgradeTable::GetAccumulation(int32_t level) {
  if (level < 1 || level > kMaxLevel) return 0;
  return mAccumulationList[static_cast<size_t>(level - 1)];
}
