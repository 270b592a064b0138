#pragma once
// PawnSalvageTable ("PawnSalvageData"): what salvaging a hero yields per rarity 1 to
// 10: silver, summon by-product and the three badge kinds. Rows are keyed by rarity;
// loading writes only the slots its lines name, the others keep what
// they held (empty at the first load). A rarity outside 1 to 10 fails the load.
// Columns: rarity, money, by-product, 3 badges (i32 each).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class PawnSalvageTable : public SlotTable<PawnSalvageTable, int32_t, 1, 10> {
 public:
  static constexpr int32_t kRarities = kLastSlot;

  struct Data {
    int32_t mRarity = 0;
    int32_t mMoneyGain = 0;
    int32_t mSummonByproduct = 0;
    std::array<int32_t, 3> mBadgeGain{};
  };

  static constexpr std::string_view kAsset = "PawnSalvageData";
  static constexpr auto kKey = &Data::mRarity;
  // A rarity outside the slots fails the load; rarities without a line keep their earlier rows.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Get(rarity): the row of a rarity 1 to 10; null for an empty slot or any other rarity.
  // The merchandise that salvaging heroes of these rarities yields, summed per kind:
  // Money0, SummonByproduct, then Badge kinds 0, 1, 2, each only when its sum is above
  // 0 (amount in mData1, badge kind in mData0). A rarity without a row adds nothing.
  // Sums saturate at the i32 maximum.
  static std::vector<std::shared_ptr<MerchInfo>> GetSalvagePawnRewardData(std::span<const int32_t> rarities);
};
