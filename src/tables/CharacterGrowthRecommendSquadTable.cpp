/*
 * Reads one squad per row and finds a squad by id through First.
 */
#include "tables/CharacterGrowthRecommendSquadTable.h"

#include "tables/TableReader.h"

std::shared_ptr<CharacterGrowthRecommendSquadTable::Data> CharacterGrowthRecommendSquadTable::ReadRow(
    TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mId = row.ReadInt32();
  data->mRecIcon = row.ReadString();
  // ReadFixed is given the reader method for a single element and yields the four kinds as one
  // array.
  data->mPawns = row.ReadFixed<int32_t, 4>(&TableReader::ReadInt32);
  data->mTeamAdDesc = row.ReadString();
  data->mTeamTitle = row.ReadString();
  return data;
}

std::shared_ptr<CharacterGrowthRecommendSquadTable::Data> CharacterGrowthRecommendSquadTable::Get(int32_t id) {
  return First(&Data::mId, id);
}
