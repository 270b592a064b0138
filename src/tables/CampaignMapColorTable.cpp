/*
 * Reads the start chapters of each catalog's colour steps and finds the step that a chapter has
 * reached.
 */
#include "tables/CampaignMapColorTable.h"

#include "tables/ChapterLayoutTable.h"
#include "tables/TableReader.h"

std::shared_ptr<CampaignMapColorTable::Data> CampaignMapColorTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mCatalog = row.ReadInt32();
  data->mStartChapter = row.ReadFixed<int32_t, kSteps>(&TableReader::ReadInt32);
  return data;
}

int32_t CampaignMapColorTable::GetUseColorType(int32_t id) {
  if (!ChapterLayoutTable::IsValidChapter(id, ChapterCategory::Campaign)) return -1;
  const int32_t position = ChapterLayoutTable::GetCatalog(id) - 1;
  // The list is read by position; a catalog past its end (or a catalog 0) has no steps.
  const Rows& rows = storage();
  if (position < 0 || static_cast<size_t>(position) >= rows.size()) return -1;
  // The row's own mCatalog is not compared, so rows out of order would give a chapter another
  // catalog's steps.
  const Data& data = *rows[static_cast<size_t>(position)];
  // Highest step first: with starts 10, 20, -1, chapter 25 skips the unused step 2 and gets 1,
  // while chapter 5 gets -1.
  for (int32_t step = static_cast<int32_t>(kSteps) - 1; step >= 0; --step) {
    const int32_t start = data.mStartChapter[static_cast<size_t>(step)];
    if (start != -1 && id >= start) return step;
  }
  return -1;
}
