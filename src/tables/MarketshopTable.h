#pragma once
// MarketshopTable ("MarketshopData"): the goods of the market shop and of the
// festival point shop, by goods kind. Keys are unique: a second row of a kind fails
// the load.
//
// Columns: kind (i32); shop, group (i16); price, purchase limit (i32); the goods
// (triple); lowest VIP level, festival point threshold, lowest account level (i32).
// The market shop lists on its list t (from 0) the goods of group t + 1; a limit
// below 1 is without limit.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MarketshopResult.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class MarketshopTable : public KeyedTable<MarketshopTable, int32_t> {
 public:
  enum class DataType : int16_t {
    MarketShop = 0,
    FestivalShop = 1,
    Count = 2,
  };

  struct Data {
    int32_t mKind = 0;
    DataType mType = DataType::MarketShop;
    int16_t mGroup = 0;
    int32_t mPrice = 0;  // Money1 or festival points; 0 or less shows no price
    int32_t mLimitCnt = 0;
    std::shared_ptr<MerchInfo> mMerchandise;
    int32_t mLimitVIP = 0;
    int32_t mLimitPoint = 0;
    int32_t mLimitPlayerLv = 0;

    // Whether the goods can be bought any number of times.
    bool unlimited() const { return mLimitCnt < 1; }
    // Whether `purchases` recorded purchases use up the limit.
    bool soldOut(int32_t purchases) const { return !unlimited() && purchases >= mLimitCnt; }
  };

  static constexpr std::string_view kAsset = "MarketshopData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
