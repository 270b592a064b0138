#pragma once
// PeriodicalBundleTable ("PeriodicalBundleData"): the daily, weekly and monthly
// bundles, free or bought, by id and as a list in text order. Keys are unique: a
// second row of an id fails the load. Each row registers its product in the product
// index (shop type PeriodicalBundle, its id).
//
// Columns: id, period, money type, level, purchases per period (i32); one f32 not
// kept; name key, product identifier (texts); discount (i32); item count N (i32)
// and N triples (none when N is 0; a negative N fails the row).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/PeriodicalBundleMoneyType.h"
#include "tables/PeriodicalBundleSubType.h"
#include "tables/TableRows.h"

class PeriodicalBundleTable : public KeyedTable<PeriodicalBundleTable, int32_t> {
 public:
  struct Data {
    int32_t mID = 0;
    PeriodicalBundleSubType mType = PeriodicalBundleSubType::Nothing;
    PeriodicalBundleMoneyType mMoneyType = PeriodicalBundleMoneyType::Free;
    int32_t mLevel = 0;
    int32_t mPurchaseTimes = 0;  // a free bundle below 1 is never available
    std::string mNameKey;
    std::string mProductId;
    int32_t mDiscount = 0;
    int32_t mItemCount = 0;
    std::vector<std::shared_ptr<MerchInfo>> mItems;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "PeriodicalBundleData";
  static constexpr auto kKey = &Data::mID;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // New lists, in text order: the rows of a period, and of those the free ones.
  static Rows GetByType(PeriodicalBundleSubType type);
  static Rows GetFreeBundles(PeriodicalBundleSubType type);
  static void Clear();

 private:
  friend TableBase<PeriodicalBundleTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline Rows mDatas;
};
