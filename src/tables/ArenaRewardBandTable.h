#pragma once
// ArenaRewardBandTable: the Arena's daily and end-of-season reward tables, lists of
// reward bands in text order without a key (ArenaRewardBand gives the layout and how
// the rows form bands). The two tables differ only by their asset: each derives from
// this with itself as the argument and declares kAsset.

#include <cstdint>
#include <memory>

#include "tables/ArenaRewardBand.h"
#include "tables/KeyedTable.h"

template <class Derived>
class ArenaRewardBandTable : public ListTable<Derived> {
 public:
  using Data = ArenaRewardBand;
  using Rows = ArenaRewardBand::Rows;

  static std::shared_ptr<Data> ReadRow(TableReader& row) { return ArenaRewardBand::Read(row); }

  // The band that covers a standing (from 1); null when none does.
  static std::shared_ptr<Data> GetByStanding(int32_t standing) {
    return ArenaRewardBand::FindByStanding(ListTable<Derived>::storage(), standing);
  }
};
