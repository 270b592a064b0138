/*
 * Reads a chapter id, then fills the reward slots in column order, into a fresh entry.
 */
#include "tables/ChapterClearRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ChapterClearRewardTable::Data> ChapterClearRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
  return data;
}
