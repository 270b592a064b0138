#pragma once
// BundleTable ("BundleData"): the promotion bundles bought with one of the two
// account moneys, each with five item slots and an optional sale window. A kind given
// twice fails the load; hot-fix rows are dropped.
//
// Columns: kind, name key, money type (i16: the index into the account's moneys, 0 =
// Money0, 1 = Money1), price, start and end of the sale window (i64 server seconds;
// 0 or less is no bound), then five merchandise triples, all always read (a triple
// of type 0 is an empty slot).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class BundleTable : public KeyedTable<BundleTable, int32_t> {
 public:
  // The kinds up to this one are the promotion bundles the promotion screen lists.
  static constexpr int32_t MaxPromoBundleKind = 1000;
  static constexpr int32_t FirstRechargeBundleKind = 1001;
  static constexpr size_t kContentCount = 5;

  struct Data {
    int32_t mKind = 0;
    std::string mNameKey;
    int16_t mMoneyType = 0;
    int32_t mPrice = 0;
    int64_t mStartTime = 0;
    int64_t mEndTime = 0;
    std::array<std::shared_ptr<MerchInfo>, kContentCount> mContent{};
  };

  static constexpr std::string_view kAsset = "BundleData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
