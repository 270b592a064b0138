#pragma once
// GemSalvageTable ("GemSalvageData"): what salvaging a gem returns, by rarity 1 to 5.
// A load overwrites only the rarities it has lines for: the others keep what an
// earlier load put there. Columns: rarity (1 to 5), money, dust (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class GemSalvageTable : public KeyedTable<GemSalvageTable, int32_t> {
 public:
  static constexpr int32_t kMaxRarity = 5;

  struct Data {
    int32_t mRarity = 0;
    int32_t mMoneyGain = 0;
    int32_t mDustGain = 0;
  };

  static constexpr std::string_view kAsset = "GemSalvageData";
  static constexpr auto kKey = &Data::mRarity;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // A rarity outside 1 to 5 fails the load.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Loading does not empty the table: rarities without a line keep their earlier rows.
  static constexpr bool kClearOnLoad = false;

  // Get(rarity): the row of a rarity 1 to 5; null outside or when no load filled it.
  // Clear() forgets every row, as at process start (tests, tools); a load does not.
};
