/*
 * Reads the yield of each rarity and totals it for a batch of heroes: the amounts are summed
 * first, then the local add turns each total into a merchandise entry.
 */
#include "tables/PawnSalvageTable.h"

#include <algorithm>
#include <limits>

#include "tables/TableReader.h"

std::shared_ptr<PawnSalvageTable::Data> PawnSalvageTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRarity = row.ReadInt32();
  // Checked as soon as the key is read, before the rest of the line is parsed.
  CheckSlot(row, "rarity", data->mRarity);
  data->mMoneyGain = row.ReadInt32();
  data->mSummonByproduct = row.ReadInt32();
  data->mBadgeGain = row.ReadFixed<int32_t, 3>(&TableReader::ReadInt32);
  return data;
}

std::vector<std::shared_ptr<MerchInfo>> PawnSalvageTable::GetSalvagePawnRewardData(std::span<const int32_t> rarities) {
  // Sums in 64 bits so that many heroes cannot wrap an amount to a negative value.
  int64_t money = 0;
  int64_t byproduct = 0;
  std::array<int64_t, 3> badges{};
  // The span holds one entry per hero, so repeats count: {3, 3} with 100 silver in row 3 gives
  // 200.
  for (const int32_t rarity : rarities) {
    const auto data = Get(rarity);
    if (!data) continue;
    money += data->mMoneyGain;
    byproduct += data->mSummonByproduct;
    for (size_t i = 0; i < badges.size(); ++i) badges[i] += data->mBadgeGain[i];
  }
  std::vector<std::shared_ptr<MerchInfo>> result;
  const auto add = [&result](MerchType type, int32_t kind, int64_t sum) {
    // A total of zero or less leaves no entry, so positions in the result are not fixed; an entry
    // is identified by its type and kind.
    if (sum <= 0) return;
    auto merch = std::make_shared<MerchInfo>();
    merch->Set(static_cast<int32_t>(type), kind,
               static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
    result.push_back(std::move(merch));
  };
  add(MerchType::Money0, 0, money);
  add(MerchType::SummonByproduct, 0, byproduct);
  for (size_t i = 0; i < badges.size(); ++i) add(MerchType::Badge, static_cast<int32_t>(i), badges[i]);
  return result;
}
