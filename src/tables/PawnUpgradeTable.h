#pragma once
// PawnUpgradeTable ("PawnUpgradeData"): per hero level the experience that level
// needs and its silver and badge costs. Keyed by level; a later line for a level
// replaces the earlier one silently. Columns: level, exp, silver, badge (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class PawnUpgradeTable : public KeyedTable<PawnUpgradeTable, int32_t> {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mExp = 0;
    int32_t mSilver = 0;
    int32_t mBadge = 0;
  };

  static constexpr std::string_view kAsset = "PawnUpgradeData";
  static constexpr auto kKey = &Data::mLevel;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The field of the level's row; 0 when the level has no row.
  static int32_t GetExp(int32_t level);
  static int32_t GetSilver(int32_t level);
  static int32_t GetBadge(int32_t level);
};
