#pragma once
// GearSalvageTable ("GearSalvageData"): what salvaging a piece of gear yields, by
// rarity (1 to 5). A later line for a rarity replaces the earlier.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Defines.h"
#include "tables/Table.h"

class GearSalvageTable : public Table {
 public:
  struct Data {
    int32_t mMoneyGain = 0;           // silver
    std::array<int32_t, 1> mOreGain{};  // ore 0
  };

  std::string_view assetname() const override { return "GearSalvageData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The row; null outside 1 to 5 or when no line filled it.
  static std::shared_ptr<Data> Get(int32_t rarity);
  static void Clear() { mDataList.fill(nullptr); }

 private:
  static inline std::array<std::shared_ptr<Data>, static_cast<size_t>(Defines::MaxGearRarity)> mDataList;
};
