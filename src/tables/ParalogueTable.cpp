/*
 * Keeps each side-story row in two places: the dictionary by chapter id and a list per catalog,
 * both holding the same record. Load fills them together, after Clear has emptied both.
 * Single-chapter queries go through the dictionary, while the catalog queries judge a catalog by
 * the first row of its list.
 */
#include "tables/ParalogueTable.h"

#include "platform/Log.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/TableReader.h"

void ParalogueTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const auto data = ReadRow(row);
    Store(data, false);
    const int32_t catalog = ChapterLayoutTable::GetCatalog(data->mChapter);
    // The list is created on the catalog's first row. Rows are only appended, so a chapter id
    // repeated in the text stays in the list twice although the dictionary keeps one.
    auto rows = mCatalogs.Get(catalog);
    if (!rows) {
      rows = std::make_shared<Rows>();
      mCatalogs.AddUnique(catalog, rows);
    }
    rows->push_back(data);
  });
}

std::shared_ptr<ParalogueTable::Data> ParalogueTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mChapter = row.ReadInt32();
  data->mPrerequisite = row.ReadInt32();
  data->mDropID = row.ReadInt32();
  for (int32_t i = 0; i < RewardNum; ++i) {
    auto reward = MerchInfo::Read(row);
    // The triple is read in any case to keep the later columns aligned. Dropping empty ones closes
    // the gaps, so an index in mRewards need not be the column's number.
    if (reward->mType != MerchType::Nothing) data->mRewards.push_back(std::move(reward));
  }
  data->mOrderKey = row.ReadString();
  data->mNameKey = row.ReadString();
  data->mPresenter = row.ReadInt32();
  data->mPresenterAnimation = row.ReadString();
  data->mDescKey = row.ReadString();
  return data;
}

void ParalogueTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing data {0} for ParalogueData. ", data.mChapter);
}

int32_t ParalogueTable::GetMaxCatalog() {
  int32_t highest = 1;
  for (const auto& [catalog, rows] : mCatalogs) {
    if (catalog > highest) highest = catalog;
  }
  return highest;
}

std::shared_ptr<ParalogueTable::Data> ParalogueTable::GetFirstChapter() {
  return Get(ChapterLayoutTable::GetParalogueChapter(1, 1));
}

int32_t ParalogueTable::GetMaxCatalogAvailiable(int32_t prerequisite) {
  int32_t passed = 0;
  // With prerequisites 5, 10 and 20 in stored order, an argument of 12 returns the second row's
  // chapter. Rows behind the stopping one are not looked at, even if their prerequisite is lower.
  for (const auto& [chapter, row] : GetAll()) {
    if (row->mPrerequisite > prerequisite) break;
    passed = row->mChapter;
  }
  return passed;
}

bool ParalogueTable::IsCatalogUnLock(int32_t catalog, int32_t prerequisite) {
  const auto rows = GetChaptersByCatalog(catalog);
  return rows && !rows->empty() && prerequisite >= rows->front()->mPrerequisite;
}

int32_t ParalogueTable::GetCatalogUnlock(int32_t catalog) {
  const auto rows = GetChaptersByCatalog(catalog);
  return rows && !rows->empty() ? rows->front()->mPrerequisite : 0;
}

int32_t ParalogueTable::GetChapterUnlock(int32_t chapter) {
  const auto row = Get(chapter);
  return row ? row->mPrerequisite : 0;
}

// For example, 1002003 less 1000000 is 2003, which divides to catalog 2.
int32_t ParalogueTable::GetCatalogFromChapter(int32_t chapter) {
  // Widened: a chapter id near the bottom of the i32 range must not overflow.
  return static_cast<int32_t>((static_cast<int64_t>(chapter) - ChapterLayoutTable::categoryDivisor) /
                              ChapterLayoutTable::catalogDivisor);
}
