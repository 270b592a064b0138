#pragma once
// TalentTable ("TalentData"): the talents of the account talent tree, keyed by kind
// (unique). Columns: kind, prerequisite, prerequisite level, unlock level, book type,
// unlock cost, growth group kind (i32 each), level cap (written as i16), gear kind,
// class (i32), name key, description key (text as written).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"
#include "tables/TalentBookType.h"

class TalentTable : public KeyedTable<TalentTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mPrerequisite = 0;
    int32_t mPrerequisiteLevel = 0;
    int32_t mUnlockLevel = 0;
    TalentBookType mTalentBookType = TalentBookType::CommonTalentBook;
    int32_t mUnlockCost = 0;
    int32_t mGrowthGroupKind = 0;
    int32_t mLevelCap = 0;
    int32_t mGearKind = 0;
    int32_t mClass = 0;
    std::string mNameKey;
    std::string mDescKey;
  };

  static constexpr std::string_view kAsset = "TalentData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const TableRows<int32_t, Data>& DataList() { return storage(); }
  // The number of rows loaded (a count, not the highest kind).
  static int32_t maxKind() { return mMaxKind; }
  static void Clear() {
    storage().Clear();
    mMaxKind = 0;
  }

 private:
  friend TableBase<TalentTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline int32_t mMaxKind = 0;
};
