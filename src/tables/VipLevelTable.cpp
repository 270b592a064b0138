/*
 * Reads one VIP level per row, including two reward groups of variable length.
 */
#include "tables/VipLevelTable.h"

#include "tables/TableReader.h"

std::shared_ptr<VipLevelTable::Data> VipLevelTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mUpgradeRewardFare = row.ReadInt32();
  data->mUpgradeRewardDiscount = row.ReadInt32();
  data->mUpgradeDescKey = row.ReadInt32();
  data->mPoint = row.ReadInt32();
  // The count is read through a copy of the reader, so row itself stays before that column and
  // ReadGroup can read the count again.
  data->mDailyRewardNum = TableReader(row).ReadInt32();
  data->mDailyRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  data->mUpgradeRewardNum = TableReader(row).ReadInt32();
  data->mUpgradeRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}
