/*
 * Empties the season list first, so bands from separate loads never mix.
 */
#include "tables/ArenaSeasonRewardTable.h"

void ArenaSeasonRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  ArenaRewardBand::LoadRows(text, ignoreMeta, mDataList);
}
