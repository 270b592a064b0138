/*
 * Reads one row of two integers, chapter first and level second, into a record.
 */
#include "tables/ChapterLevelTable.h"

#include "tables/TableReader.h"

std::shared_ptr<ChapterLevelTable::Data> ChapterLevelTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mChapter = row.ReadInt32();
  data->mLevel = row.ReadInt32();
  return data;
}
