/*
 * Parses milestone rows, whose width varies with the number of daily rewards, and looks milestones
 * up by list position.
 */
#include "tables/MilestoneTable.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<MilestoneTable::Data> MilestoneTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mIndex = row.ReadInt16();
  data->mNameKey = row.ReadString();
  data->mPromoteAccountLevel = row.ReadInt16();
  data->mPromoteRequireOptional = row.ReadInt16();
  data->mRewards = row.ReadFixed<std::shared_ptr<MerchInfo>, 3>(&MerchInfo::Read);
  const size_t countColumn = row.position();
  // The count is read through a temporary copy of the reader, so row itself stays on the count
  // column and ReadGroup below takes the count again together with its triples. Checking it here
  // lets a negative count fail with its own line and column. With a count of 2 the group spans 1 +
  // 2 x 3 = 7 columns, and the male icon follows directly.
  data->mDailyRewardNum = TableReader(row).ReadInt32();
  if (data->mDailyRewardNum < 0) {
    throw TableError(fmt::format("line {0}, column {1}: daily reward count {2} is negative", row.line(), countColumn,
                                 data->mDailyRewardNum));
  }
  data->mDailyRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  data->mMaleIconAssetName = row.ReadString();
  data->mFemaleIconAssetName = row.ReadString();
  data->mMalefPortraitBundleName = row.ReadString();
  data->mMalePortraitAssertName = row.ReadString();
  data->mFemalePortraitBundleName = row.ReadString();
  data->mFemalePortraitAssertName = row.ReadString();
  data->mAccountExpBonus = row.ReadFloat();
  data->mPawnExpBonus = row.ReadFloat();
  data->mSilverBonus = row.ReadFloat();
  data->mItemBonus1 = row.ReadFloat();
  data->mItemBonus2 = row.ReadFloat();
  data->mItemBonus3 = row.ReadFloat();
  return data;
}

// The row's mIndex is not consulted, so a row listed out of order is found under its position
// instead. The negative check must come first, since the cast to size_t would turn -1 into a huge
// value.
std::shared_ptr<MilestoneTable::Data> MilestoneTable::Get(int16_t index) {
  if (index < 0 || static_cast<size_t>(index) >= storage().size()) return nullptr;
  return storage()[static_cast<size_t>(index)];
}
