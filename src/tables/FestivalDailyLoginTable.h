#pragma once
// FestivalDailyLoginTable ("FestivalDailyLoginData"): the festival's daily login
// rewards of every season, a list in text order. Columns: index, season id (i32);
// login day (i16, from 1); four reward triples.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class FestivalDailyLoginTable : public ListTable<FestivalDailyLoginTable> {
 public:
  static constexpr size_t kRewardSlots = 4;

  struct Data {
    int32_t mIndex = 0;
    int32_t mSeasonID = 0;
    int16_t mLoginOrder = 0;  // claimed once the season's claimed-login count reaches it
    std::array<std::shared_ptr<MerchInfo>, kRewardSlots> mRewards;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "FestivalDailyLoginData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const Rows& GetFestivalDailyLoginList() { return storage(); }
};
