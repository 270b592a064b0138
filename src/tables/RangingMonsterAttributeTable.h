#pragma once
// RangingMonsterAttributeTable ("RangingMonsterAttributeData"): per Ranging chapter,
// the attribute levels, loot kinds and talent points of its boss monster.
//
// Columns: chapter, attribute group, count N (i32 each); when N is 0 or less the row
// ends there. Otherwise N attribute levels (i16), N loot kinds (i32), the talent
// points' merchandise type and data0 (i32, its data1 is 0), N talent point amounts
// (i32): 3N + 5 columns in all.
//
// A repeated chapter id, in the text or from a hot-fix row, replaces the row with a
// warning.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class TableReader;

class RangingMonsterAttributeTable : public KeyedTable<RangingMonsterAttributeTable, int32_t> {
 public:
  struct Data {
    int32_t mChapter = 0;
    int32_t mAttributeGroup = 0;
    int32_t mAttributeNumber = 0;
    std::vector<int16_t> mAttributeLevels;  // the three lists are empty when N < 1
    std::vector<int32_t> mLootKind;
    std::shared_ptr<MerchInfo> mTalentPointType;  // all zero when N < 1
    std::vector<int32_t> mTalentPoint;
  };

  static constexpr std::string_view kAsset = "RangingMonsterAttributeData";
  static constexpr auto kKey = &Data::mChapter;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<RangingMonsterAttributeTable>;
  static void Replacing(const Data& data);
};
