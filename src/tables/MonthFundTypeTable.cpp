/*
 * Reads the month funds and passes each stored row's product identifier on to the shop's product
 * index.
 */
#include "tables/MonthFundTypeTable.h"

#include "tables/ShopBundlesTable.h"
#include "tables/TableReader.h"

std::shared_ptr<MonthFundTypeTable::Data> MonthFundTypeTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKeyId = row.ReadInt32();
  data->mTypeId = row.ReadEnum<Type>();
  // Moves the reader past the column; without it the name key would be read from the wrong field.
  row.ReadInt32();  // not kept, but must be an integer
  data->mNameKey = row.ReadString();
  data->mReward = row.ReadInt32();
  data->mStartTime = row.ReadInt64();
  data->mEndTime = row.ReadInt64();
  data->mFinalTime = row.ReadInt64();
  data->mProductId = row.ReadString();
  return data;
}

void MonthFundTypeTable::Added(const std::shared_ptr<Data>& data) {
  ShopBundlesTable::AddData(ShopType::MonthFundBundle, static_cast<int32_t>(data->mTypeId), data->mProductId);
}
