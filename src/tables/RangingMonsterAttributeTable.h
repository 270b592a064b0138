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

#include "tables/MerchInfo.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class TableReader;

class RangingMonsterAttributeTable : public Table {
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

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "RangingMonsterAttributeData"; }
  void Load(std::string_view text, bool ignoreMeta) override;
  bool takesHotfix() const override { return true; }
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t chapter) { return mDataList.Get(chapter); }
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static std::shared_ptr<Data> Parse(TableReader& row);
  static void AddOrUpdateData(const std::shared_ptr<Data>& data);

  static inline Map mDataList;
};
