#pragma once
// AccountLevelTable ("AccountLevelData"): per account level (unique) the experience
// that fills it, the capacities and limits it grants and the rewards of reaching it.
// A level the table does not hold, below or above its rows, answers with the row of
// the highest level. Columns: level, experience, stamina cap, roster, gear, skill
// scroll, gem and jewellery capacities, stamina gain, royal supply money pack, friend
// limit, Legion team size (i32 each), reward count (i16), then per reward a type (a
// MerchType name, letter case ignored, or number) and two i32.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class AccountLevelTable : public KeyedTable<AccountLevelTable, int32_t> {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mExperience = 0;  // what fills this level
    int32_t mStaminaCap = 0;
    int32_t mBarracksCapacity = 0;
    int32_t mGearCapacity = 0;
    int32_t mSkillScrollCapacity = 0;
    int32_t mGemCapacity = 0;
    int32_t mJewelleryCapacity = 0;
    int32_t mStaminaGain = 0;
    int32_t mRoyalSupplyMoneyPack = 0;
    int32_t mFriendLimit = 0;
    int32_t mLegionTeamSizeLimit = 0;
    int16_t mRewardCounts = 0;
    std::vector<std::shared_ptr<MerchInfo>> mRewardInfoList;  // empty for a count below 1
  };

  static constexpr std::string_view kAsset = "AccountLevelData";
  static constexpr auto kKey = &Data::mLevel;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The row of the level, else the row of the highest level; null only when empty.
  static std::shared_ptr<Data> Get(int32_t level);
  static int32_t maxLevel() { return mMaxLevel; }

  static void Clear() {
    storage().Clear();
    mMaxLevel = 0;
    mMaxLevelData = nullptr;
  }

 private:
  friend TableBase<AccountLevelTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline int32_t mMaxLevel = 0;
  static inline std::shared_ptr<Data> mMaxLevelData;
};
