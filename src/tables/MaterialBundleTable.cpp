/*
 * Splits each line into a bundle row and a chapter tier, then serves the tier that fits a player's
 * chapter.
 */
#include "tables/MaterialBundleTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<MaterialBundleTable::Data> MaterialBundleTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mNameKey = row.ReadString();
  data->mProductId = row.ReadString();
  data->mPrice = row.ReadFloat();
  data->mDiscount = row.ReadInt32();
  data->mPurchaseTimes = row.ReadInt32();
  auto reward = std::make_shared<RewardData>();
  reward->mKind = data->mKind;
  reward->mChapter = row.ReadInt32();
  reward->mItems = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);

  // Appended before the Contains test below, so a repeated kind still adds its tier though its row
  // is not returned. Reading a line twice would add the tier twice.
  mRewardList[data->mKind].push_back(reward);
  if (!ShopBundlesTable::GetByProductId(data->mProductId)) {
    ShopBundlesTable::AddData(ShopType::MaterialBundle, data->mKind, data->mProductId);
  }
  // The first line of a kind gives its row.
  return Contains(data->mKind) ? nullptr : data;
}

const MaterialBundleTable::RewardList* MaterialBundleTable::GetRewards(int32_t kind) {
  const auto it = mRewardList.find(kind);
  return it == mRewardList.end() ? nullptr : &it->second;
}

std::shared_ptr<MaterialBundleTable::RewardData> MaterialBundleTable::GetRewards(int32_t kind, int32_t chapter) {
  const RewardList* tiers = GetRewards(kind);
  if (!tiers) return nullptr;
  for (const auto& tier : *tiers) {
    // The threshold itself is excluded: with tiers 5 and 10, chapter 4 gets tier 5, chapter 5 gets
    // tier 10 and chapter 10 gets null.
    if (tier->mChapter > chapter) return tier;
  }
  return nullptr;
}
