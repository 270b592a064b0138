#include "tables/GuildQuestPartyTable.h"

#include "tables/TableReader.h"

void GuildQuestPartyTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mIndex = row.ReadInt32();
    data->mCost = row.ReadInt32();
    mData.push_back(std::move(data));
  });
}

int32_t GuildQuestPartyTable::GetCost(int32_t index) {
  for (const auto& row : mData) {
    if (row->mIndex == index) return row->mCost;
  }
  return 0;
}
