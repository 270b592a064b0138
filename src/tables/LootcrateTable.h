#pragma once
// LootcrateTable ("LootcrateData"): the loot crates and their weighted drop pools.
// Each line is one drop of one pool: crate kind, pool index (i32), the drop
// (triple), its weight (i32). Lines are gathered into one row per crate, its pools in
// the order their indices first appear, each pool's drops in text order.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"

class LootcrateTable : public KeyedTable<LootcrateTable, int32_t> {
 public:
  struct Pool {
    int32_t mIndex = 0;
    std::vector<std::shared_ptr<MerchInfo>> mDrops;  // parallel to mWeights
    std::vector<int32_t> mWeights;
  };

  struct Data {
    int32_t mKind = 0;
    std::vector<Pool> mPools;
  };

  static constexpr std::string_view kAsset = "LootcrateData";
  static constexpr auto kKey = &Data::mKind;
  static void ReadLine(TableReader& row);

  // Whether some drop of some pool of the crate has that type and data0 (the amount
  // is not compared); false for no crate.
  static bool IsDropOf(MerchType type, int32_t data0, const Data* crate);
};
