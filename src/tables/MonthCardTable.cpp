/*
 * Builds month-card records from text rows, whose columns must be read in this order, and turns a
 * looked-up card into its reward.
 */
#include "tables/MonthCardTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MonthCardTable::Data> MonthCardTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mDays = row.ReadInt32();
  data->mPoints = row.ReadInt32();
  data->mKindId = row.ReadInt32();
  data->mSubId = row.ReadInt32();
  data->mCount = row.ReadInt32();
  return data;
}

std::shared_ptr<MerchInfo> MonthCardTable::GetMerch(int32_t keyId) { return MerchInfo::OfColumns(Get(keyId).get()); }
