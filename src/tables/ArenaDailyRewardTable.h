#pragma once
// ArenaDailyRewardTable ("ArenaDailyRewardData"): the Arena's daily rewards by
// standing band, a list in text order without a key (ArenaRewardBand gives the layout
// and how the rows form bands).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/ArenaRewardBand.h"
#include "tables/KeyedTable.h"

class ArenaDailyRewardTable : public ListTable<ArenaDailyRewardTable> {
 public:
  using Data = ArenaRewardBand;
  using Rows = ArenaRewardBand::Rows;

  static constexpr std::string_view kAsset = "ArenaDailyRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row) { return ArenaRewardBand::Read(row); }

  // The band that covers a standing (from 1); null when none does.
  static std::shared_ptr<Data> GetByStanding(int32_t standing) {
    return ArenaRewardBand::FindByStanding(storage(), standing);
  }
};
