/*
 * Parses chapter rows into a permanent reward plus a list of clear rewards, and flattens one
 * stored row into the drops of a tower floor. The floor and tower kind are first mapped to a
 * chapter by ChapterLayoutTable, and that chapter is the key looked up here.
 */
#include "tables/ChapterLootTable.h"

#include "platform/Log.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/TableReader.h"

namespace {

std::shared_ptr<MerchInfo> Amount(MerchType type, int32_t amount) {
  auto merch = std::make_shared<MerchInfo>();
  merch->Set(static_cast<int32_t>(type), 0, amount);
  return merch;
}

}  // namespace

std::shared_ptr<ChapterLootTable::Data> ChapterLootTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mLootKind = row.ReadInt32();
  data->mPermanentReward.mAccountExp = row.ReadInt32();
  data->mPermanentReward.mMoney0 = row.ReadInt32();
  data->mPermanentReward.mPawnExp = row.ReadInt64();
  // All three groups are read even when empty, so that the reader moves past their columns; the
  // list itself may end up shorter than three.
  for (int32_t i = 0; i < RewardNum; ++i) {
    auto merch = MerchInfo::Read(row);
    if (merch->mType != MerchType::Nothing) data->mClearRewards.push_back(std::move(merch));
  }
  return data;
}

void ChapterLootTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing ChapterLootData. data kind {0}", data.mKind);
}

std::vector<std::shared_ptr<MerchInfo>> ChapterLootTable::GetChallengeTowerChapterDrops(int32_t floor,
                                                                                        int16_t towerKind) {
  std::vector<std::shared_ptr<MerchInfo>> drops;
  const auto row = Get(ChapterLayoutTable::GetChallengeTowerChapter(floor, towerKind));
  if (!row) return drops;
  const CommonReward& reward = row->mPermanentReward;
  if (reward.mAccountExp > 0) drops.push_back(Amount(MerchType::AccountExp, reward.mAccountExp));
  if (reward.mMoney0 > 0) drops.push_back(Amount(MerchType::Money0, reward.mMoney0));
  if (reward.mPawnExp > 0) drops.push_back(Amount(MerchType::PawnExp, static_cast<int32_t>(reward.mPawnExp)));
  // Only the pointers are copied: these drops share their MerchInfo objects with the stored row,
  // so changing one would change the table.
  drops.insert(drops.end(), row->mClearRewards.begin(), row->mClearRewards.end());
  return drops;
}
