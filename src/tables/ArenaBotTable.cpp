/*
 * Reads a bot's fields in column order and leaves mTeam at its defaults, since no column feeds it.
 */
#include "tables/ArenaBotTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ArenaBotTable::Data> ArenaBotTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mTier = row.ReadInt16();
  data->mNameKey = row.ReadString();
  data->mAccountLevel = row.ReadInt16();
  data->mAvatar = row.ReadInt32();
  return data;
}
