#pragma once
// MerchantBlackMarketTable ("MerchantBlackMarketData"): the goods of the black market,
// priced in either account money. The server's merchant record lists the goods kinds
// on offer; the shop screen looks each kind up here. A kind given twice fails the
// load; hot-fix rows are dropped.
//
// Columns: kind, group (i16), weight, the price in Money0 and in Money1 (0 or less:
// not priced in that money), merchandise triple, discount (the share of the full
// price charged, in percent), lowest and highest level.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/MerchInfo.h"
#include "tables/MerchantTableBase.h"

class TableReader;

struct MerchantBlackMarketTableData {
  int32_t mKind = 0;
  int16_t mGroup = 0;               // kept with the row; the server draws with it
  int32_t mWeight = 0;              // kept with the row; the server draws with it
  std::array<int32_t, 2> mPrice{};  // entry 0 in Money0, entry 1 in Money1
  std::shared_ptr<MerchInfo> mMerchandise = std::make_shared<MerchInfo>();
  int32_t mDiscount = 0;  // 10 to 99 shows a discount tag
  int32_t mMinLevel = 0;  // the level range is kept with the row; nothing reads it
  int32_t mMaxLevel = 0;

  static std::shared_ptr<MerchantBlackMarketTableData> Read(TableReader& row);
};

class MerchantBlackMarketTable : public MerchantTableBase<MerchantBlackMarketTable, MerchantBlackMarketTableData> {
 public:
  using Data = MerchantBlackMarketTableData;
  static constexpr std::string_view kAsset = "MerchantBlackMarketData";
};
