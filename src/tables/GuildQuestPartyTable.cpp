/*
 * Reads the unlock costs of delegation teams and looks one up by team number, giving 0 when no row
 * matches.
 */
#include "tables/GuildQuestPartyTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GuildQuestPartyTable::Data> GuildQuestPartyTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mIndex = row.ReadInt32();
  data->mCost = row.ReadInt32();
  return data;
}

int32_t GuildQuestPartyTable::GetCost(int32_t index) {
  const auto row = First(&Data::mIndex, index);
  return row ? row->mCost : 0;
}
