/*
 * Reads and range-checks the Arena tiers, and collects a tier's real rewards for callers.
 */
#include "tables/ArenaTierTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<ArenaTierTable::Data> ArenaTierTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mTier = row.ReadInt16();
  data->mNameKey = row.ReadString();
  data->mSubTiers = row.ReadInt16();
  data->mBasePoint = row.ReadFloat();
  data->mBasePointDefeat = row.ReadFloat();
  data->mFlavorKey = row.ReadString();
  for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
  // Added indexes the slot array by tier without a check of its own, so this test keeps that write
  // in bounds.
  if (data->mTier < 0 || static_cast<size_t>(data->mTier) >= kTiers) {
    throw TableError(fmt::format("line {0}: arena tier {1} is outside 0 to {2}", row.line(), data->mTier, kTiers - 1));
  }
  return data;
}

// Appends without clearing, so a caller can gather several tiers in one list.
void ArenaTierTable::GetValidRewardList(int16_t tier, std::vector<std::shared_ptr<MerchInfo>>& list) {
  const auto row = Get(tier);
  if (!row) return;
  for (const auto& reward : row->mRewards) {
    if (reward && reward->mType != MerchType::Nothing) list.push_back(reward);
  }
}
