#pragma once
// RealmLevelTable ("RealmLevelData"): per map-mode party level, the map currency needed
// to reach it and the multipliers of an enemy of that level. Rows must come in level
// order 1, 2, 3, ...: lookups go by position. A row whose level is not its position
// is logged and kept.
//
// Columns: level (i16); required experience, provided experience, credit drop rate,
// min loot value, max loot value (i32; all but the first kept, read by nothing); then
// eleven f32 enemy multipliers: hit points, min attack, max attack, defence,
// resistance, accuracy, evasion, critical rate, critical damage, block rate, block
// damage.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/BattleAttributeGroup.h"
#include "tables/KeyedTable.h"

class RealmLevelTable : public ListTable<RealmLevelTable> {
 public:
  struct Data {
    int16_t mLevel = 0;
    int32_t mRequireExperience = 0;  // map currency from the previous level to this one
    int32_t mProvideExperience = 0;
    int32_t mCreditDropRate = 0;
    int32_t mMinLootValue = 0;
    int32_t mMaxLootValue = 0;
    DataStructure::BattleAttributeGroup mEnemyScale;  // no heal-receive reduction
  };

  static constexpr std::string_view kAsset = "RealmLevelData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The row at position level - 1; null for a level of 0 or below, above the highest
  // level seen, or without a row at its position (a text with gaps is shorter than its
  // highest level).
  static std::shared_ptr<Data> Get(int16_t level);
  // The highest level seen while loading; 0 for an empty table.
  static int32_t maxLevel() { return mMaxLevel; }

  static void Clear() {
    storage().clear();
    mMaxLevel = 0;
  }

 private:
  friend TableBase<RealmLevelTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline int32_t mMaxLevel = 0;
};
