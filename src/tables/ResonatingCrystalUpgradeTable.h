#pragma once
// ResonatingCrystalUpgradeTable ("ResonatingCrystalUpgradeData"): the silver and
// experience cost of each resonating-crystal level. The table is not registered: the
// login never loads it and nothing in the client reads it; tools may load it by hand.
// Rows keep file order; lookups take the first row of a level. Columns: level, silver
// cost, experience cost (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class ResonatingCrystalUpgradeTable : public ListTable<ResonatingCrystalUpgradeTable> {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mCostSilver = 0;
    int32_t mCostExp = 0;
  };

  static constexpr std::string_view kAsset = "ResonatingCrystalUpgradeData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t level);
};
