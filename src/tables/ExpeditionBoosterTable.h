#pragma once
// ExpeditionBoosterTable ("ExpeditionBoosterData"): the boosters that raise the
// expedition's silver and drop rates for some hours (the data0 of an ExpeditionBooster
// merchandise). Columns: kind (i32), hours (i16), silver boost, drop boost, quick-loot
// price rate (f32, fractions). A kind given twice is an error that ends loading.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class ExpeditionBoosterTable : public KeyedTable<ExpeditionBoosterTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int16_t mDurationInHour = 0;
    float mSilverRateBoost = 0.0f;
    float mDropRateBoost = 0.0f;
    float mQuickLootPriceRate = 0.0f;
  };

  static constexpr std::string_view kAsset = "ExpeditionBoosterData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
