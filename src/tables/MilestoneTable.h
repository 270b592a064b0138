#pragma once
// MilestoneTable ("MilestoneData"): the account milestones in order; a row's position
// in the list is the milestone index lookups use, so the text lists them from index 0
// upwards. Hot-fix rows are dropped.
//
// Columns: index (i16), name key, account level needed to move on (i16), optional
// quests needed (i16), three one-time reward triples, daily reward count n and n
// triples (a negative count fails the load), then directly after them the male and
// female icon, the male portrait bundle and asset, the female portrait bundle and
// asset (texts) and six bonuses (f32): account experience, hero experience, silver,
// items 1 to 3 (the base values of the loot bonuses of the current milestone).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class MilestoneTable : public ListTable<MilestoneTable> {
 public:
  struct Data {
    int16_t mIndex = 0;
    std::string mNameKey;
    int16_t mPromoteAccountLevel = 0;
    int16_t mPromoteRequireOptional = 0;  // kept with the row; nothing reads it
    std::array<std::shared_ptr<MerchInfo>, 3> mRewards{};
    int32_t mDailyRewardNum = 0;
    std::vector<std::shared_ptr<MerchInfo>> mDailyRewards;
    std::string mMaleIconAssetName;
    std::string mFemaleIconAssetName;
    std::string mMalefPortraitBundleName;
    std::string mMalePortraitAssertName;
    std::string mFemalePortraitBundleName;
    std::string mFemalePortraitAssertName;
    float mAccountExpBonus = 0.0f;
    float mPawnExpBonus = 0.0f;
    float mSilverBonus = 0.0f;
    float mItemBonus1 = 0.0f;
    float mItemBonus2 = 0.0f;
    float mItemBonus3 = 0.0f;
  };

  static constexpr std::string_view kAsset = "MilestoneData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The milestone at a list position; null outside the list.
  static std::shared_ptr<Data> Get(int16_t index);
  // The index of the last milestone, from which no promotion is possible (-1 when the
  // table is empty).
  static int16_t max() { return static_cast<int16_t>(static_cast<int32_t>(storage().size()) - 1); }
};
