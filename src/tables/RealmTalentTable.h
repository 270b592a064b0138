#pragma once
// RealmTalentTable ("RealmTalentData"): weighted talent ranges of the map modes. The
// class is deliberately left out of the table registry, so the login load never fills
// it and Table::Find never returns it; nothing in the client reads it. It can still be
// loaded directly (tools, tests). A list of plain values in file order, no key.
//
// Columns: lower bound, upper bound, talent kind, talent level, weight (i32 each).

#include <cstdint>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class RealmTalentTable : public Table {
 public:
  struct Data {
    int32_t mLowerBound = 0;
    int32_t mUpperBound = 0;
    int32_t mTalentKind = 0;
    int32_t mTalentLevel = 0;
    int32_t mWeight = 0;
  };

  std::string_view assetname() const override { return "RealmTalentData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // A copy of the first record of the talent kind; all zeros when there is none.
  static Data Get(int32_t kind);
  static const std::vector<Data>& GetAll() { return mDataList; }
  static void Clear() { mDataList.clear(); }

 private:
  static inline std::vector<Data> mDataList;
};
