/*
 * Reads an id and two texts per row; lookup by id goes through First, which is told which field to
 * compare.
 */
#include "tables/CharacterGrowthQAndATable.h"

#include "tables/TableReader.h"

std::shared_ptr<CharacterGrowthQAndATable::Data> CharacterGrowthQAndATable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mId = row.ReadInt32();
  data->mQustion = row.ReadString();
  data->mAnswer = row.ReadString();
  return data;
}

std::shared_ptr<CharacterGrowthQAndATable::Data> CharacterGrowthQAndATable::Get(int32_t id) {
  return First(&Data::mId, id);
}
