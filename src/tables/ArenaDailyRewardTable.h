#pragma once
// ArenaDailyRewardTable ("ArenaDailyRewardData"): the Arena's daily rewards by standing
// band (ArenaRewardBandTable).

#include <string_view>

#include "tables/ArenaRewardBandTable.h"

class ArenaDailyRewardTable : public ArenaRewardBandTable<ArenaDailyRewardTable> {
 public:
  static constexpr std::string_view kAsset = "ArenaDailyRewardData";
};
