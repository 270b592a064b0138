/*
 * Parses guild war seasons and finds the one open at a given time by scanning the rows from the
 * first on, so row order decides between overlapping seasons.
 */
#include "tables/GuildWarTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<GuildWarTable::Data> GuildWarTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mSeason = row.ReadInt32();
  data->mApplyBeginTime = row.ReadInt64();
  data->mApplyEndTime = row.ReadInt64();
  data->mMatchBeginTime = row.ReadInt64();
  data->mMatchEndTime = row.ReadInt64();
  return data;
}

std::shared_ptr<GuildWarTable::Data> GuildWarTable::GetActive(int64_t now) {
  for (const auto& [season, row] : storage()) {
    if (row->mApplyBeginTime <= now && now <= row->mMatchEndTime) return row;
  }
  return nullptr;
}

std::shared_ptr<GuildWarTable::Data> GuildWarTable::GetNearestActive(int64_t now) {
  if (auto active = GetActive(now)) return active;
  for (const auto& [season, row] : storage()) {
    // Seasons already over fail this test too, so the first hit is the nearest one only while rows
    // ascend in time.
    if (row->mApplyBeginTime > now) return row;
  }
  return nullptr;
}
