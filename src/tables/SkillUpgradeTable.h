#pragma once
// SkillUpgradeTable ("SkillUpgradeData"): the cost of each skill level, per skill
// rarity. A line: level, rarity, cost. Rows are listed per rarity in text order; a
// repeated level stays, and Get finds the first.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "tables/KeyedTable.h"

class SkillUpgradeTable : public ListTable<SkillUpgradeTable> {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mRarity = 0;
    int32_t mCost = 0;
  };

  using RarityLists = tsl::ordered_map<int32_t, std::vector<std::shared_ptr<Data>>>;

  static constexpr std::string_view kAsset = "SkillUpgradeData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row of the rarity's list with that level; null when the rarity has no
  // list or the level no row.
  static std::shared_ptr<Data> Get(int32_t rarity, int32_t level);
  static const RarityLists& GetAll() { return mDatas; }
  static void Clear() {
    ListTable::Clear();
    mDatas.clear();
  }

 private:
  friend class TableBase<SkillUpgradeTable>;
  static void Added(const std::shared_ptr<Data>& row) { mDatas[row->mRarity].push_back(row); }

  static inline RarityLists mDatas;
};
