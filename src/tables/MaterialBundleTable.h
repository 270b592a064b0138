#pragma once
// MaterialBundleTable ("MaterialBundleData"): material bundles whose items depend on
// how far the player has come in the campaign, with a purchase limit per week of
// service. A kind has one line per chapter tier: the first line of a kind gives its
// Data (later lines leave it as it is) and every line appends one tier to the kind's
// list, in text order. Hot-fix rows are dropped.
//
// Columns: kind, name key, store product identifier, price (f32), bonus figure
// (shown with "disparity_bonus_multiply"; 0 or less shows none), purchases per week
// (0 or less: none can be bought), the tier's chapter threshold, item count n and n
// merchandise triples (a count below 1 reads none).
//
// Each line registers its product in the product index (shop type MaterialBundle,
// its kind) only when the index holds no entry for the identifier yet, so an earlier
// registration, by any table, always wins.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class MaterialBundleTable : public KeyedTable<MaterialBundleTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::string mNameKey;
    std::string mProductId;
    float mPrice = 0.0f;
    int32_t mDiscount = 0;
    int32_t mPurchaseTimes = 0;
  };

  // One chapter tier: it serves players whose current campaign chapter id is below
  // mChapter. The tiers of a kind stand in ascending order of mChapter.
  struct RewardData {
    int32_t mKind = 0;
    int32_t mChapter = 0;
    std::vector<std::shared_ptr<MerchInfo>> mItems;
  };

  using RewardList = std::vector<std::shared_ptr<RewardData>>;

  static constexpr std::string_view kAsset = "MaterialBundleData";
  static constexpr auto kKey = &Data::mKind;
  // Appends the line's tier and registers its product; the row, or null for a kind
  // already stored.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first tier of the kind, in text order, whose threshold lies above the chapter;
  // null when the kind has no tiers or none lies above it.
  static std::shared_ptr<RewardData> GetRewards(int32_t kind, int32_t chapter);
  static void Clear() {
    KeyedTable::Clear();
    mRewardList.clear();
  }

 private:
  // The tier list of a kind; null when the kind has none.
  static const RewardList* GetRewards(int32_t kind);

  static inline tsl::ordered_map<int32_t, RewardList> mRewardList;
};
