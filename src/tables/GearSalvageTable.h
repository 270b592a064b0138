#pragma once
// GearSalvageTable ("GearSalvageData"): what salvaging a piece of gear yields, by
// rarity (1 to 5). A later line for a rarity replaces the earlier.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Defines.h"
#include "tables/KeyedTable.h"

class GearSalvageTable : public KeyedTable<GearSalvageTable, int32_t> {
 public:
  struct Data {
    int32_t mRarity = 0;
    int32_t mMoneyGain = 0;             // silver
    std::array<int32_t, 1> mOreGain{};  // ore 0
  };

  static constexpr std::string_view kAsset = "GearSalvageData";
  static constexpr auto kKey = &Data::mRarity;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // A rarity outside 1 to 5 fails the table.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Get(rarity): the row; null outside 1 to 5 or when no line filled it.
};
