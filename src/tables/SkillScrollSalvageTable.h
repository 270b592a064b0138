#pragma once
// SkillScrollSalvageTable ("SkillScrollSalvageData"): the silver that salvaging one
// skill scroll yields, per rarity, in text order. A line: rarity, silver.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class SkillScrollSalvageTable : public Table {
 public:
  struct Data {
    int32_t mRarity = 0;
    int32_t mMoneyGain = 0;  // silver
  };

  std::string_view assetname() const override { return "SkillScrollSalvageData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The first row of the rarity; null when there is none.
  static std::shared_ptr<Data> Get(int32_t rarity);
  static const std::vector<std::shared_ptr<Data>>& GetAll() { return mDatas; }
  static void Clear() { mDatas.clear(); }

 private:
  static inline std::vector<std::shared_ptr<Data>> mDatas;
};
