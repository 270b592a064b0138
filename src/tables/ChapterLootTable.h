#pragma once
// ChapterLootTable ("ChapterLootData"): what a chapter gives when cleared: the loot
// kind of its idle income, a permanent reward (account experience, silver, hero
// experience) and up to three clear rewards. It also yields the drops of a challenge
// tower floor.
//
// Columns: kind, loot kind, account experience, silver (i32); hero experience (i64);
// three merchandise groups (type, data0, data1), those of type 0 left out. A repeated
// kind, in the text or from a hot-fix row, replaces the earlier row with a warning.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/CommonReward.h"
#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class TableReader;

class ChapterLootTable : public KeyedTable<ChapterLootTable, int32_t> {
 public:
  static constexpr int32_t RewardNum = 3;

  struct Data {
    int32_t mKind = 0;
    int32_t mLootKind = 0;
    CommonReward mPermanentReward;
    std::vector<std::shared_ptr<MerchInfo>> mClearRewards;
  };

  static constexpr std::string_view kAsset = "ChapterLootData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The positive permanent amounts of the floor's row as account experience, silver
  // and hero experience, then the row's own clear rewards; empty without a row.
  static std::vector<std::shared_ptr<MerchInfo>> GetChallengeTowerChapterDrops(int32_t floor, int16_t towerKind);

 private:
  friend TableBase<ChapterLootTable>;
  static void Replacing(const Data& data);
};
