#pragma once
// GemSalvageTable ("GemSalvageData"): what salvaging a gem returns, by rarity 1 to 5.
// A load overwrites only the rarities it has lines for: the others keep what an
// earlier load put there. Columns: rarity (1 to 5), money, dust (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class GemSalvageTable : public SlotTable<GemSalvageTable, int32_t, 1, 5> {
 public:
  static constexpr int32_t kMaxRarity = kLastSlot;

  struct Data {
    int32_t mRarity = 0;
    int32_t mMoneyGain = 0;
    int32_t mDustGain = 0;
  };

  static constexpr std::string_view kAsset = "GemSalvageData";
  static constexpr auto kKey = &Data::mRarity;
  // A rarity outside 1 to 5 fails the load; rarities without a line keep their earlier rows.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Get(rarity): the row of a rarity 1 to 5; null outside or when no load filled it.
  // Clear() forgets every row, as at process start (tests, tools); a load does not.
};
