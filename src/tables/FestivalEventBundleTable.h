#pragma once
// FestivalEventBundleTable ("FestivalEventBundleData"): the festival's bundles of
// every season with their purchase limits and contents, a list in text order
// (duplicates kept; Get finds the first). Each row registers its product in the
// product index (shop type FestivalEventBundle, its kind).
//
// Columns: kind, season id (i32); name key, product identifier (texts); limit,
// item count (i32); four content triples (always read, whatever the item count).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class FestivalEventBundleTable : public ListTable<FestivalEventBundleTable> {
 public:
  static constexpr size_t kRewardSlots = 4;

  struct Data {
    int32_t mKind = 0;
    int32_t mSeasonID = 0;
    std::string mNameKey;
    std::string mProductId;
    int32_t mLimitCount = 0;  // purchases per season; 0: without limit
    int32_t mItemCount = 0;
    std::array<std::shared_ptr<MerchInfo>, kRewardSlots> mRewards;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "FestivalEventBundleData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first bundle of the kind; null when none has it.
  static std::shared_ptr<Data> Get(int32_t kind);
  static const Rows& GetFestivalBundleList() { return storage(); }

 private:
  friend TableBase<FestivalEventBundleTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
