/*
 * Reads awakening tiers and derives level caps from them.
 */
#include "tables/AwakeningTable.h"

#include <algorithm>

#include "tables/TableReader.h"

std::shared_ptr<AwakeningTable::Data> AwakeningTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mTier = row.ReadInt32();
  data->mRarity = row.ReadInt32();
  data->mMinLevel = row.ReadInt32();
  data->mMaxLevel = row.ReadInt32();
  for (auto& merch : data->mRequireMerch) merch = MerchInfo::Read(row);
  data->mRequirePawn = row.ReadInt32();
  data->mBreakLimit = row.ReadInt32();
  // Reading a row also changes table state: each tier-0 row overwrites the cap, so the last one
  // wins.
  if (data->mTier == 0) mPawnLevelCapNoAwakening = data->mMaxLevel;
  return data;
}

int32_t AwakeningTable::GetHardLevelCap(int32_t rarity) {
  bool found = false;
  int32_t cap = 0;
  for (const auto& row : storage()) {
    if (row->mRarity > rarity) continue;
    // With rarity 3 capped at 60 and rarity 5 at 100, asking for 4 gives 60.
    cap = found ? std::max(cap, row->mMaxLevel) : row->mMaxLevel;
    found = true;
  }
  return cap;
}
