#pragma once
// GearRefineTable ("GearRefineData"): the price of re-rolling a piece's random
// abilities, by rarity (1 to 5) and the number of abilities kept (0 to 2). One line
// fills the three cells of its rarity; a later line for the rarity replaces them.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Defines.h"
#include "tables/Table.h"

class GearRefineTable : public Table {
 public:
  struct Data {
    std::array<int32_t, 2> mMoneyPrice{};  // in money 0 and money 1
    std::array<int32_t, 1> mOrePrice{};    // in ore 0
  };

  // The counts of kept abilities a line prices: 0, 1 and 2.
  static constexpr size_t kPreservedCounts = 3;

  std::string_view assetname() const override { return "GearRefineData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The cell; null outside the grid or when no line filled it.
  static std::shared_ptr<Data> Get(int32_t rarity, int32_t numPreserved);
  static void Clear();

 private:
  static constexpr size_t kRarities = static_cast<size_t>(Defines::MaxGearRarity);

  static inline std::array<std::array<std::shared_ptr<Data>, kPreservedCounts>, kRarities> mDataList;
};
