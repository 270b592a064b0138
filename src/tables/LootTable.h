#pragma once
// LootTable ("LootData"): the idle (expedition) loot kinds: the base income per
// minute and the timed loot entries of each kind.
//
// Columns: kind, account experience, silver (i32); hero experience (i64); count N of
// timed entries (i32) and N entries of drop id (i32), time factor (f32), time
// interval (i32), bonus type (i32); none when N is 0 or less.
//
// A repeated kind, in the text or from a hot-fix row, replaces the row with a
// warning.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/CommonReward.h"
#include "tables/KeyedTable.h"
#include "tables/LootBonusType.h"
#include "tables/TableRows.h"

class TableReader;

class LootTable : public KeyedTable<LootTable, int32_t> {
 public:
  struct Loot {
    int32_t mDropID = 0;
    float mTimeFactor = 0.0f;
    int32_t mTimeInterval = 0;
    LootBonusType mBonusType = LootBonusType::None;
  };

  struct Data {
    int32_t mKind = 0;
    CommonReward mBaseReward;  // per minute
    std::vector<Loot> mLoots;
  };

  static constexpr std::string_view kAsset = "LootData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<LootTable>;
  static void Replacing(const Data& data);
};
