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

#include "tables/Table.h"
#include "tables/TableRows.h"

class GrowthGroupTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    std::vector<float> mScales;  // [level - 1]
    std::string mComment;
  };

  // Either character starts a trailing comment.
  static constexpr std::string_view metaSeparators = "/\\";

  std::string_view assetname() const override { return "GrowthGroupData"; }
  void Load(std::string_view text, bool ignoreMeta) override;
  bool takesHotfix() const override { return true; }
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t kind) { return mDataList.Get(kind); }
  static const TableRows<int32_t, Data>& GetAll() { return mDataList; }
  // The scale at a 1-based level: 0 for a missing kind, an empty curve or a level
  // below 1; the last scale past the end of the curve.
  static float GetScale(int32_t kind, int32_t level);

  static void Clear() { mDataList.Clear(); }

 private:
  // Parses and stores every line of `text`.
  static void AddLines(std::string_view text);
  static void AddOrUpdateData(const std::shared_ptr<Data>& data);

  static inline TableRows<int32_t, Data> mDataList;
};
