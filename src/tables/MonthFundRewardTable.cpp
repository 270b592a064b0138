/*
 * Reads fund reward rows and finds them again by reward id, where the first match wins, or by fund
 * id, where all matches are returned.
 */
#include "tables/MonthFundRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MonthFundRewardTable::Data> MonthFundRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mFundId = row.ReadInt32();
  data->mDayId = row.ReadInt32();
  // Takes the whole triple, leaving the reader at the mark.
  data->mRewards[0] = MerchInfo::Read(row);
  data->mMark = row.ReadInt32();
  return data;
}

std::shared_ptr<MonthFundRewardTable::Data> MonthFundRewardTable::Get(int32_t keyId) {
  return First(&Data::mKeyId, keyId);
}

MonthFundRewardTable::Rows MonthFundRewardTable::GetRewards(int32_t fundId) { return All(&Data::mFundId, fundId); }
