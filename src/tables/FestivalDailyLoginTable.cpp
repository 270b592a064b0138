/*
 * Reads one login day with its rewards.
 */
#include "tables/FestivalDailyLoginTable.h"

#include "tables/TableReader.h"

std::shared_ptr<FestivalDailyLoginTable::Data> FestivalDailyLoginTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mIndex = row.ReadInt32();
  data->mSeasonID = row.ReadInt32();
  data->mLoginOrder = row.ReadInt16();
  // Each pass consumes the next triple, so slot order is column order and all four must be
  // present.
  for (auto& reward : data->mRewards) reward = MerchInfo::Read(row);
  return data;
}
