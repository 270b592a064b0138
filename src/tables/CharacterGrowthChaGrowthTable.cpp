/*
 * Reads six columns per row into a record, and finds a record by handing the id field and the
 * wanted value to First of the list table.
 */
#include "tables/CharacterGrowthChaGrowthTable.h"

#include "tables/TableReader.h"

std::shared_ptr<CharacterGrowthChaGrowthTable::Data> CharacterGrowthChaGrowthTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mId = row.ReadInt32();
  data->mBoostIcon = row.ReadString();
  data->mBoostTitle = row.ReadString();
  data->mBoostDesc = row.ReadString();
  data->mPageTo0 = row.ReadInt32();
  data->mPageTo1 = row.ReadInt32();
  return data;
}

std::shared_ptr<CharacterGrowthChaGrowthTable::Data> CharacterGrowthChaGrowthTable::Get(int32_t id) {
  return First(&Data::mId, id);
}
