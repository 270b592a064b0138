#pragma once
// GearRefineTable ("GearRefineData"): the price of re-rolling a piece's random
// abilities, by rarity (1 to 5) and the number of abilities kept (0 to 2). One line
// fills the three cells of its rarity; a later line for the rarity replaces them.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Defines.h"
#include "tables/KeyedTable.h"

class GearRefineTable : public KeyedTable<GearRefineTable, int32_t> {
 public:
  // The counts of kept abilities a line prices: 0, 1 and 2.
  static constexpr size_t kPreservedCounts = 3;

  // One cell.
  struct Price {
    std::array<int32_t, 2> mMoneyPrice{};  // in money 0 and money 1
    std::array<int32_t, 1> mOrePrice{};    // in ore 0
  };

  // One line: the cells of a rarity, by the number of abilities kept.
  struct Data {
    int32_t mRarity = 0;
    std::array<std::shared_ptr<Price>, kPreservedCounts> mCells;
  };

  static constexpr std::string_view kAsset = "GearRefineData";
  static constexpr auto kKey = &Data::mRarity;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // A rarity outside 1 to 5 fails the table.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The cell; null outside the grid or when no line filled it.
  static std::shared_ptr<Price> Get(int32_t rarity, int32_t numPreserved);
};
