#pragma once
// ArenaDailyRewardTable ("ArenaDailyRewardData"): the Arena's daily rewards by
// standing band, a list in text order without a key (ArenaRewardBand gives the layout
// and how the rows form bands).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/ArenaRewardBand.h"
#include "tables/Table.h"

class ArenaDailyRewardTable : public Table {
 public:
  using Data = ArenaRewardBand;
  using Rows = ArenaRewardBand::Rows;

  std::string_view assetname() const override { return "ArenaDailyRewardData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static const Rows& GetAll() { return mDataList; }
  // The band that covers a standing (from 1); null when none does.
  static std::shared_ptr<Data> GetByStanding(int32_t standing) { return ArenaRewardBand::FindByStanding(mDataList, standing); }
  static void Clear() { mDataList.clear(); }

 private:
  static inline Rows mDataList;
};
