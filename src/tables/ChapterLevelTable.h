#pragma once
// ChapterLevelTable ("ChapterLevelData"): the recommended hero level shown before the
// battle of a chapter. Columns: chapter id, level. A repeated chapter keeps the later
// row, silently.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class ChapterLevelTable : public KeyedTable<ChapterLevelTable, int32_t> {
 public:
  struct Data {
    int32_t mChapter = 0;
    int32_t mLevel = 0;
  };

  static constexpr std::string_view kAsset = "ChapterLevelData";
  static constexpr auto kKey = &Data::mChapter;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
