#pragma once
// AwakeningTable ("AwakeningData"): the awakening tiers in file order, with the hero
// rarity, levels and costs of each, and the level cap of a hero before any awakening
// (the max level of the last tier-0 row; the largest int without one). Columns: tier,
// rarity, min level, max level, two cost triples, hero requirement, limit-break level
// (i32 each).

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class AwakeningTable : public ListTable<AwakeningTable> {
 public:
  struct Data {
    int32_t mTier = 0;  // 0: before any awakening
    int32_t mRarity = 0;
    int32_t mMinLevel = 0;
    int32_t mMaxLevel = 0;
    std::array<std::shared_ptr<MerchInfo>, 2> mRequireMerch;
    int32_t mRequirePawn = 0;
    int32_t mBreakLimit = 0;
  };

  static constexpr std::string_view kAsset = "AwakeningData";
  static constexpr auto kLookupKey = &Data::mTier;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static int32_t PawnLevelCapNoAwakening() { return mPawnLevelCapNoAwakening; }
  // The highest max level among rows whose rarity is at most `rarity`; 0 without one.
  static int32_t GetHardLevelCap(int32_t rarity);

  static void Clear() {
    storage().clear();
    mPawnLevelCapNoAwakening = std::numeric_limits<int32_t>::max();
  }

 private:
  static inline int32_t mPawnLevelCapNoAwakening = std::numeric_limits<int32_t>::max();
};
