#pragma once
// ResonatingCrystalUnlockTable ("ResonatingCrystalUnlockData"): the cost of unlocking
// each resonating-crystal slot. Rows keep file order; lookups take the first row of a
// slot. Columns: slot, crystal cost, gold cost (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class ResonatingCrystalUnlockTable : public Table {
 public:
  struct Data {
    int32_t mSlot = 0;
    int32_t mCostCrystal = 0;
    int32_t mCostGold = 0;
  };

  std::string_view assetname() const override { return "ResonatingCrystalUnlockData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t slot);
  static const std::vector<std::shared_ptr<Data>>& GetAll() { return mDataList; }
  static void Clear() { mDataList.clear(); }

 private:
  static inline std::vector<std::shared_ptr<Data>> mDataList;
};
