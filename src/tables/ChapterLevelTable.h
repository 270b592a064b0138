#pragma once
// ChapterLevelTable ("ChapterLevelData"): the recommended hero level shown before the
// battle of a chapter. Columns: chapter id, level. A repeated chapter keeps the later
// row, silently.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class ChapterLevelTable : public Table {
 public:
  struct Data {
    int32_t mChapter = 0;
    int32_t mLevel = 0;
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "ChapterLevelData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t chapter) { return mDataList.Get(chapter); }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
