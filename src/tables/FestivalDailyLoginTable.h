#pragma once
// FestivalDailyLoginTable ("FestivalDailyLoginData"): the festival's daily login
// rewards of every season, a list in text order. Columns: index, season id (i32);
// login day (i16, from 1); four reward triples.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/MerchInfo.h"
#include "tables/Table.h"

class FestivalDailyLoginTable : public Table {
 public:
  static constexpr size_t kRewardSlots = 4;

  struct Data {
    int32_t mIndex = 0;
    int32_t mSeasonID = 0;
    int16_t mLoginOrder = 0;  // claimed once the season's claimed-login count reaches it
    std::array<std::shared_ptr<MerchInfo>, kRewardSlots> mRewards;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  std::string_view assetname() const override { return "FestivalDailyLoginData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static const Rows& GetFestivalDailyLoginList() { return mFestivalDailyLoginList; }
  static void Clear() { mFestivalDailyLoginList.clear(); }

 private:
  static inline Rows mFestivalDailyLoginList;
};
