/*
 * Builds the layout rows, numbers the Campaign ones after a load, and finds chapters by id. The
 * queries compute a candidate id and look it up in the stored rows, so they need a loaded table.
 */
#include "tables/ChapterLayoutTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<ChapterLayoutTable::Data> ChapterLayoutTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mCategory = row.ReadEnum<ChapterCategory>();
  data->mStageDesc.Read(row);
  data->mOffsensiveOrDefensive = row.ReadEnum<OffensiveOrDefensive>();
  return data;
}

void ChapterLayoutTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing data {0} for ChapterLayoutData. ", data.mKind);
}

void ChapterLayoutTable::Loaded() { PresetChapterOrder(); }

void ChapterLayoutTable::PresetChapterOrder() {
  int32_t counter = 0;
  for (const auto& [kind, row] : storage()) {
    // Rows of other categories are skipped by the counter, so the numbers have no gaps.
    row->mPresetOrder = row->mCategory == ChapterCategory::Campaign ? ++counter : 0;
  }
}

bool ChapterLayoutTable::IsValidChapter(int32_t id, ChapterCategory category) {
  const auto row = storage().Get(id);
  return row && row->mCategory == category;
}

int32_t ChapterLayoutTable::GetNextCampaignChapter(int32_t id) {
  // The starting chapter is returned without checking that it has a row.
  if (id == invalidChapter) return GetCampaignChapter(1, 1);
  const int32_t next = Compose(id, 0, 0, 1);
  if (IsValidChapter(next, ChapterCategory::Campaign)) return next;
  // If 1012 has no Campaign row after it, catalog 1 + 1 gives 2001.
  const int32_t nextCatalog = GetCampaignChapter(GetCatalog(id) + 1, 1);
  if (IsValidChapter(nextCatalog, ChapterCategory::Campaign)) return nextCatalog;
  return invalidChapter;
}

bool ChapterLayoutTable::IsCurChapterLastOfCatalog(int32_t id) {
  if (id == invalidChapter) return false;
  // An id without a row of its own also counts as last when nothing follows it.
  return !IsValidChapter(Compose(id, 0, 0, 1), ChapterCategory::Campaign);
}

int32_t ChapterLayoutTable::GetCampaignChapterCountByCatalog(int32_t catalog) {
  int32_t count = 0;
  // An index past 999 would name the next catalog's chapters.
  while (count < catalogDivisor - 1 && storage().Contains(GetCampaignChapter(catalog, count + 1))) ++count;
  return count;
}

int32_t ChapterLayoutTable::GetArenaChapter() {
  // With several Arena rows, table order decides.
  for (const auto& [kind, row] : storage()) {
    if (row->mCategory == ChapterCategory::Arena) return kind;
  }
  return invalidChapter;
}
