#pragma once
// SkillHandbookTable ("SkillHandbookData"): the skills the handbook shows, as skill
// (gear) kinds in text order. Each line gives its first field; a line of that single
// field is enough, and kinds of 0 or below are dropped.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class SkillHandbookTable : public Table {
 public:
  static constexpr std::string_view kAsset = "SkillHandbookData";
  std::string_view assetname() const override { return kAsset; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static const std::vector<int32_t>& GetSkillsDisplay() { return mDataList; }
  // The first hero, in hero-table order, whose drop skill is the kind; 0 when none
  // does or the kind is below 1.
  static int32_t GetSourcePawn(int32_t kind);
  static void Clear() { mDataList.clear(); }

 private:
  static inline std::vector<int32_t> mDataList;
};
