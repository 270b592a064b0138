#pragma once
// RealmTalentTable ("RealmTalentData"): weighted talent ranges of the map modes. The
// class is deliberately left out of the table registry, so the login load never fills
// it and Table::Find never returns it; nothing in the client reads it. It can still be
// loaded directly (tools, tests). A list in file order, no key.
//
// Columns: lower bound, upper bound, talent kind, talent level, weight (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class RealmTalentTable : public ListTable<RealmTalentTable> {
 public:
  struct Data {
    int32_t mLowerBound = 0;
    int32_t mUpperBound = 0;
    int32_t mTalentKind = 0;
    int32_t mTalentLevel = 0;
    int32_t mWeight = 0;
  };

  static constexpr std::string_view kAsset = "RealmTalentData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A copy of the first record of the talent kind; all zeros when there is none.
  static Data Get(int32_t kind);
};
