/*
 * Reads each login reward as a day number followed by its reward triple.
 */
#include "tables/NewComerLoginRewardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<NewComerLoginRewardTable::Data> NewComerLoginRewardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mIndex = row.ReadInt32();
  data->mReward = MerchInfo::Read(row);
  return data;
}
