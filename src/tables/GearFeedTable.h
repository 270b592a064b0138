#pragma once
// GearFeedTable ("GearFeedData"): the experience a piece of gear gives when it is fed
// into another, by rarity (1 to 5) and quality (0 to 25). A later line for the same
// cell replaces the earlier; cells no line names stay empty. Rows are keyed by
// KeyOf, one key per cell of that grid.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Defines.h"
#include "tables/KeyedTable.h"

class GearFeedTable : public KeyedTable<GearFeedTable, int32_t> {
 public:
  struct Data {
    int16_t mQuality = 0;
    int16_t mRarity = 0;
    int32_t mExperience = 0;
  };

  static constexpr std::string_view kAsset = "GearFeedData";
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // A rarity or quality outside the grid fails the table.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  static int32_t KeyOf(const Data& data) { return data.mRarity * kQualities + data.mQuality; }

  // The cell; null outside the grid or when no line filled it.
  static std::shared_ptr<Data> Get(int16_t rarity, int16_t quality);

 private:
  static constexpr int32_t kQualities = Defines::MaxGearQuality + 1;
};
