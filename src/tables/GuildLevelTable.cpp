#include "tables/GuildLevelTable.h"

#include "tables/TableReader.h"

void GuildLevelTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->lv = row.ReadInt16();
    data->exp = row.ReadInt32();
    data->count = row.ReadInt32();
    data->pvpBattleCount = row.ReadInt32();
    mDataList.push_back(std::move(data));
  });
}

std::shared_ptr<GuildLevelTable::Data> GuildLevelTable::Get(int16_t lv) {
  for (const auto& row : mDataList) {
    if (row->lv == lv) return row;
  }
  return nullptr;
}
