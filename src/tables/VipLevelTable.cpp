#include "tables/VipLevelTable.h"

#include "tables/TableReader.h"

void VipLevelTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mLevel = row.ReadInt32();
    data->mUpgradeRewardFare = row.ReadInt32();
    data->mUpgradeRewardDiscount = row.ReadInt32();
    data->mUpgradeDescKey = row.ReadInt32();
    data->mPoint = row.ReadInt32();
    data->mDailyRewardNum = TableReader(row).ReadInt32();
    data->mDailyRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
    data->mUpgradeRewardNum = TableReader(row).ReadInt32();
    data->mUpgradeRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
    mDataList.AddUnique(data->mLevel, data);
  });
}
