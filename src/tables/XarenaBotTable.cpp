/*
 * Reads one bot per row in column order; kTeams sets both the array sizes and how many columns
 * each of the two fixed groups takes.
 */
#include "tables/XarenaBotTable.h"

#include "tables/TableReader.h"

std::shared_ptr<XarenaBotTable::Data> XarenaBotTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mRank = row.ReadInt32();
  data->mNamekey = row.ReadString();
  data->mAvatar = row.ReadInt32();
  data->mAccountLevel = row.ReadInt32();
  data->mTeamIndex = row.ReadFixed<int32_t, kTeams>(&TableReader::ReadInt32);
  data->mBattlePower = row.ReadFixed<int32_t, kTeams>(&TableReader::ReadInt32);
  return data;
}
