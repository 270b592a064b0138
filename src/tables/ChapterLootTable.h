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
#include "tables/MerchInfo.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class TableReader;

class ChapterLootTable : public Table {
 public:
  static constexpr int32_t RewardNum = 3;

  struct Data {
    int32_t mKind = 0;
    int32_t mLootKind = 0;
    CommonReward mPermanentReward;
    std::vector<std::shared_ptr<MerchInfo>> mClearRewards;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "ChapterLootData"; }
  void Load(std::string_view text, bool ignoreMeta) override;
  bool takesHotfix() const override { return true; }
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  // The positive permanent amounts of the floor's row as account experience, silver
  // and hero experience, then the row's own clear rewards; empty without a row.
  static std::vector<std::shared_ptr<MerchInfo>> GetChallengeTowerChapterDrops(int32_t floor, int16_t towerKind);
  static void Clear() { mDataList.Clear(); }

 private:
  static std::shared_ptr<Data> ParseLine(TableReader& row);
  static void AddOrUpdate(const std::shared_ptr<Data>& data);

  static inline Map mDataList;
};
