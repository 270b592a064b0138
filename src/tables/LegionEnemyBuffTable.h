#pragma once
// LegionEnemyBuffTable ("LegionEnemyBuffData"): the multipliers of the enemy heroes in
// a Legion chapter fought against another player's team; all four enemies get the same
// group. A chapter given twice, in the text or by a hot-fix row, replaces the earlier
// row with a warning and keeps its place; a hot-fix row for a new chapter is added
// after the loaded ones.
//
// Columns: chapter kind (i32), then eleven f32 multipliers: hit points, min attack, max
// attack, defence, resistance, accuracy, evasion, critical rate, critical damage, block
// rate, block damage. The heal-receive reduction is not in the text and stays 0.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/BattleAttributeGroup.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class TableReader;

class LegionEnemyBuffTable : public KeyedTable<LegionEnemyBuffTable, int32_t> {
 public:
  struct Data {
    int32_t mChapter = 0;
    DataStructure::BattleAttributeGroup mAttributeScale;
  };

  static constexpr std::string_view kAsset = "LegionEnemyBuffData";
  static constexpr auto kKey = &Data::mChapter;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // Hot-fix rows: a line with fewer than two fields does nothing; a bad line throws.
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<LegionEnemyBuffTable>;
  static void Replacing(const Data& data);
};
