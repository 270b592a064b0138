/*
 * Reads campaign catalogs and tells whether a chapter is a major one, either by catalog and index
 * or by chapter id, which the layout table first resolves into that pair.
 */
#include "tables/CampaignCatalogTable.h"

#include <algorithm>

#include "platform/Log.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/TableReader.h"

std::shared_ptr<CampaignCatalogTable::Data> CampaignCatalogTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mCatalog = row.ReadInt32();
  data->mDisplayStageID = row.ReadInt32();
  data->mNameID = row.ReadString();
  // The last fixed column: everything after it in the row is taken as a major chapter index.
  data->mLightEffect = row.ReadEnum<LightEffect>();
  while (row.HasMore()) data->mMajorChapters.push_back(row.ReadInt32());
  return data;
}

void CampaignCatalogTable::Replacing(const Data& data) {
  Log::Warning("Hot-fixing data {0} for {1}. ", data.mCatalog, "CampaignCatalogData");
}

bool CampaignCatalogTable::IsMajorChapter(int32_t catalog, int32_t index) {
  const auto row = Get(catalog);
  return row && std::find(row->mMajorChapters.begin(), row->mMajorChapters.end(), index) != row->mMajorChapters.end();
}

bool CampaignCatalogTable::IsMajorChapter(int32_t id) {
  // Checked first, so that only Campaign ids are resolved to a catalog and index.
  if (!ChapterLayoutTable::IsValidChapter(id, ChapterCategory::Campaign)) return false;
  return IsMajorChapter(ChapterLayoutTable::GetCatalog(id), ChapterLayoutTable::GetIndex(id));
}
