#include "tables/GuildWarTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

void GuildWarTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) { AddOrUpdateData(Parse(row)); });
}

void GuildWarTable::Hotfix(std::string_view line, bool ignoreMeta) {
  TableReader::ForEachRow(line, ignoreMeta, [](TableReader& row) { AddOrUpdateData(Parse(row)); });
}

std::shared_ptr<GuildWarTable::Data> GuildWarTable::Parse(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mSeason = row.ReadInt32();
  data->mApplyBeginTime = row.ReadInt64();
  data->mApplyEndTime = row.ReadInt64();
  data->mMatchBeginTime = row.ReadInt64();
  data->mMatchEndTime = row.ReadInt64();
  return data;
}

void GuildWarTable::AddOrUpdateData(const std::shared_ptr<Data>& data) {
  if (mDataList.AddOrUpdate(data->mSeason, data)) {
    Log::Warning(
        "Hot-fixing GuildWarData {0}, if this is not intended, then there is probably an issue within the table. ",
        data->mSeason);
  }
}

std::shared_ptr<GuildWarTable::Data> GuildWarTable::GetActive(int64_t now) {
  for (const auto& [season, row] : mDataList) {
    if (row->mApplyBeginTime <= now && now <= row->mMatchEndTime) return row;
  }
  return nullptr;
}

std::shared_ptr<GuildWarTable::Data> GuildWarTable::GetNearestActive(int64_t now) {
  if (auto active = GetActive(now)) return active;
  for (const auto& [season, row] : mDataList) {
    if (row->mApplyBeginTime > now) return row;
  }
  return nullptr;
}
