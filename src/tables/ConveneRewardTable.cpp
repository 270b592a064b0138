/*
 * Builds one shared reward record per text row, in column order, and finds a record by its id.
 */
#include "tables/ConveneRewardTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<ConveneRewardTable::Data> ConveneRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRewardID = row.ReadInt32();
  data->mAmount = row.ReadInt32();
  data->mPawnRarity = row.ReadInt32();
  const size_t countColumn = row.position();
  // A copy of the reader takes the count, so the row still stands on it when ReadGroup needs it.
  const int32_t count = TableReader(row).ReadInt32();
  if (count < 0) {
    throw TableError(fmt::format("line {0}, column {1}: reward count {2} is negative", row.line(), countColumn, count));
  }
  data->mRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

std::shared_ptr<ConveneRewardTable::Data> ConveneRewardTable::Get(int32_t rewardID) {
  return First(&Data::mRewardID, rewardID);
}
