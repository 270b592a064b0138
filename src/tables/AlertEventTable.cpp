/*
 * Reads alert rows by position; the three trailing integers are still consumed, so a row must
 * supply them.
 */
#include "tables/AlertEventTable.h"

#include "tables/TableReader.h"

std::shared_ptr<AlertEventTable::Data> AlertEventTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mActived = row.ReadInt32();
  data->mType = row.ReadEnum<AlertEventType>();
  for (int i = 0; i < 3; ++i) row.ReadInt32();  // checked as numbers, not kept
  return data;
}
