#pragma once
// GrowthGroupTable ("GrowthGroupData"): per growth group the scale curve that multiplies
// ability parameters as gear grows, one scale per level from level 1. A slash or a
// backslash after the start of a line begins a trailing comment: the row is the text
// before it, the comment the text from two characters after it. A kind given twice,
// in the text or from a hot-fix row, replaces the earlier row with a warning.
// Columns: kind (i32), then any number of scales (f32).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class GrowthGroupTable : public KeyedTable<GrowthGroupTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::vector<float> mScales;  // [level - 1]
    std::string mComment;
  };

  // Either character starts a trailing comment.
  static constexpr std::string_view metaSeparators = "/\\";

  static constexpr std::string_view kAsset = "GrowthGroupData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  // Cuts the comment off the line and reads the fields before it; null when fewer
  // than two are left.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The scale at a 1-based level: 0 for a missing kind, an empty curve or a level
  // below 1; the last scale past the end of the curve.
  static float GetScale(int32_t kind, int32_t level);

 private:
  friend TableBase<GrowthGroupTable>;
  static void Replacing(const Data& data);
};
