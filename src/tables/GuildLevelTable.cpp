/*
 * Reads guild levels and finds a level's row by scanning the list from the start, so the first
 * match wins.
 */
#include "tables/GuildLevelTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GuildLevelTable::Data> GuildLevelTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->lv = row.ReadInt16();
  data->exp = row.ReadInt32();
  data->count = row.ReadInt32();
  data->pvpBattleCount = row.ReadInt32();
  return data;
}

std::shared_ptr<GuildLevelTable::Data> GuildLevelTable::Get(int16_t lv) { return First(&Data::lv, lv); }
