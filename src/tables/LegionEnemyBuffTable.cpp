/*
 * Reads one multiplier group per chapter and logs its own warning, instead of the base's, just
 * before a stored chapter's row is replaced.
 */
#include "tables/LegionEnemyBuffTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<LegionEnemyBuffTable::Data> LegionEnemyBuffTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mChapter = row.ReadInt32();
  data->mAttributeScale.ReadColumns(row);
  return data;
}

void LegionEnemyBuffTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing data {0} for LegionEnemyBuffData. ", data.mChapter);
}
