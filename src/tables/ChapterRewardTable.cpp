/*
 * Reads the catalog, then fills the single difficulty slot with six rewards in column order.
 */
#include "tables/ChapterRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ChapterRewardTable::Data> ChapterRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mCatalog = row.ReadInt32();
  for (auto& reward : data->mRewards[0]) reward = MerchInfo::Read(row);
  return data;
}
