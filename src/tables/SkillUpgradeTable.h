#pragma once
// SkillUpgradeTable ("SkillUpgradeData"): the cost of each skill level, per skill
// rarity. A line: level, rarity, cost. Rows are listed per rarity in text order; a
// repeated level stays, and Get finds the first.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "tables/Table.h"

class SkillUpgradeTable : public Table {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mRarity = 0;
    int32_t mCost = 0;
  };

  using RarityLists = tsl::ordered_map<int32_t, std::vector<std::shared_ptr<Data>>>;

  std::string_view assetname() const override { return "SkillUpgradeData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The first row of the rarity's list with that level; null when the rarity has no
  // list or the level no row.
  static std::shared_ptr<Data> Get(int32_t rarity, int32_t level);
  static const RarityLists& GetAll() { return mDatas; }
  static void Clear() { mDatas.clear(); }

 private:
  static inline RarityLists mDatas;
};
