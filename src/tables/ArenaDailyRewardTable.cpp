/*
 * Empties the daily list first, so bands from separate loads never mix.
 */
#include "tables/ArenaDailyRewardTable.h"

void ArenaDailyRewardTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  ArenaRewardBand::LoadRows(text, ignoreMeta, mDataList);
}
