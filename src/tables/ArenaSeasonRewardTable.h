#pragma once
// ArenaSeasonRewardTable ("ArenaSeasonRewardData"): the Arena's end-of-season rewards
// by standing band (ArenaRewardBandTable).

#include <string_view>

#include "tables/ArenaRewardBandTable.h"

class ArenaSeasonRewardTable : public ArenaRewardBandTable<ArenaSeasonRewardTable> {
 public:
  static constexpr std::string_view kAsset = "ArenaSeasonRewardData";
};
