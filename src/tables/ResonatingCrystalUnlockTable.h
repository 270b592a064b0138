#pragma once
// ResonatingCrystalUnlockTable ("ResonatingCrystalUnlockData"): the cost of unlocking
// each resonating-crystal slot. Rows keep file order; lookups take the first row of a
// slot. Columns: slot, crystal cost, gold cost (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class ResonatingCrystalUnlockTable : public ListTable<ResonatingCrystalUnlockTable> {
 public:
  struct Data {
    int32_t mSlot = 0;
    int32_t mCostCrystal = 0;
    int32_t mCostGold = 0;
  };

  static constexpr std::string_view kAsset = "ResonatingCrystalUnlockData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t slot);
};
