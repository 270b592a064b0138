#pragma once
// SkillScrollSalvageTable ("SkillScrollSalvageData"): the silver that salvaging one
// skill scroll yields, per rarity, in text order. A line: rarity, silver.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class SkillScrollSalvageTable : public ListTable<SkillScrollSalvageTable> {
 public:
  struct Data {
    int32_t mRarity = 0;
    int32_t mMoneyGain = 0;  // silver
  };

  static constexpr std::string_view kAsset = "SkillScrollSalvageData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row of the rarity; null when there is none.
  static std::shared_ptr<Data> Get(int32_t rarity);
};
