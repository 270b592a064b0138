/*
 * Reads account levels with a variable number of rewards at the end of each row, and remembers the
 * highest level as the fallback for lookups. Added keeps that fallback current as rows arrive, so
 * the text need not be sorted by level.
 */
#include "tables/AccountLevelTable.h"

#include <fmt/format.h>

#include "tables/MerchType.h"
#include "tables/TableReader.h"

namespace {

constexpr size_t kRewardColumns = 3;

std::shared_ptr<MerchInfo> ReadReward(TableReader& row) {
  // Taken before the type is consumed, so the error names the type's own column.
  const size_t column = row.position();
  const std::string_view typeText = row.Next();
  MerchType type = MerchType::Nothing;
  if (!TryParseMerchType(typeText, type)) {
    throw TableError(
        fmt::format("line {0}, column {1}: \"{2}\" names no merchandise type", row.line(), column, typeText));
  }
  const int32_t data0 = row.ReadInt32();
  const int32_t data1 = row.ReadInt32();
  auto merch = std::make_shared<MerchInfo>();
  merch->Set(static_cast<int32_t>(type), data0, data1);
  return merch;
}

}  // namespace

std::shared_ptr<AccountLevelTable::Data> AccountLevelTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mExperience = row.ReadInt32();
  data->mStaminaCap = row.ReadInt32();
  data->mBarracksCapacity = row.ReadInt32();
  data->mGearCapacity = row.ReadInt32();
  data->mSkillScrollCapacity = row.ReadInt32();
  data->mGemCapacity = row.ReadInt32();
  data->mJewelleryCapacity = row.ReadInt32();
  data->mStaminaGain = row.ReadInt32();
  data->mRoyalSupplyMoneyPack = row.ReadInt32();
  data->mFriendLimit = row.ReadInt32();
  data->mLegionTeamSizeLimit = row.ReadInt32();
  const size_t countColumn = row.position();
  data->mRewardCounts = row.ReadInt16();
  // Tested while still signed: a negative count cast to size_t would become huge. Zero or less
  // leaves the list empty.
  if (data->mRewardCounts > 0) {
    const size_t count = static_cast<size_t>(data->mRewardCounts);
    // Checked before reserving, so a wrong count can't cause a large allocation; 2 rewards need 6
    // remaining fields.
    if (count * kRewardColumns > row.remaining()) {
      throw TableError(fmt::format("line {0}, column {1}: {2} rewards need {3} fields, the line has {4} after it",
                                   row.line(), countColumn, count, count * kRewardColumns, row.remaining()));
    }
    data->mRewardInfoList.reserve(count);
    for (size_t i = 0; i < count; ++i) data->mRewardInfoList.push_back(ReadReward(row));
  }
  return data;
}

void AccountLevelTable::Added(const std::shared_ptr<Data>& data) {
  if (data->mLevel > mMaxLevel) {
    mMaxLevel = data->mLevel;
    mMaxLevelData = data;
  }
}

std::shared_ptr<AccountLevelTable::Data> AccountLevelTable::Get(int32_t level) {
  // With levels 1 to 50 loaded, both 60 and 0 answer with row 50.
  if (std::shared_ptr<Data> row = storage().Get(level)) return row;
  return mMaxLevelData;
}
