#pragma once
// DisparityBundleTable ("DisparityBundleData"): bonus bundles with a list of items, a
// bonus figure and a display style. A kind given twice fails the load; hot-fix rows
// are dropped. Each row registers its product in the product index (shop type
// DisparityBundle, its kind), replacing an entry already held.
//
// Columns: kind, name key, store product identifier, price (f32), bonus figure
// (shown with "disparity_bonus_multiply"; 0 or less shows none), style, item count n
// and n merchandise triples (a count below 1 reads none).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class DisparityBundleTable : public KeyedTable<DisparityBundleTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::string mNameKey;
    std::string mProductId;
    float mPrice = 0.0f;
    int32_t mMultiply = 0;
    int32_t mStyle = 0;  // kept with the row; nothing reads it
    int32_t mItemCount = 0;
    std::vector<std::shared_ptr<MerchInfo>> mItems;
  };

  static constexpr std::string_view kAsset = "DisparityBundleData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<DisparityBundleTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
